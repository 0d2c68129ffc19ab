#include "TTextAreaPict.h"

#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/core/YieldPoint.h"

#include <algorithm>

namespace {

const QString kSeparators = QStringLiteral(" .,:?!-");
constexpr QRgb kPlainBackground = 0xE2E2E2;
constexpr QRgb kDefaultFrame = 0x7F7F7F;

// The paragraph separator of a whole text: CR LF where the pair occurs,
// else a lone CR, else LF; none when the text holds no line break.
QString paragraphSeparator(const QString& text)
{
    if (text.contains(QChar(13)))
        return text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\r");
    if (text.contains(QChar(10)))
        return QStringLiteral("\n");
    return {};
}

} // namespace

platform::Graphics& TTextAreaPict::G()
{
    if (!g_)
        throw platform::NilObjectException("text area used before Init");
    return *g_;
}

void TTextAreaPict::newPicture(int width, int height)
{
    TextPict = platform::Picture::Create(width, height);
    g_.emplace(&TextPict->image());
    SetFont(*g_);
}

void TTextAreaPict::SetFont(platform::Graphics& g) const
{
    TextFont.ApplyTo(g);
}

void TTextAreaPict::Init(const TFont& font, const QString& text, int width)
{
    Init(font, text, width, {});
}

void TTextAreaPict::Init(const TFont& font, const QString& text, int width, const QString& extraSeparators)
{
    Texte = text;
    TextFont = font; // a copy of its own, colour included
    newPicture(width, 200);
    TextWidth = TextPict->width();
    Separators = kSeparators + extraSeparators;
}

int TTextAreaPict::width(const QString& text)
{
    return platform::Int(G().stringWidth(text));
}

void TTextAreaPict::Wrap(int alignment)
{
    const platform::Picture& picture = platform::Deref(TextPict, "text area used before Init");
    // The room is the picture less one margin and 2 pixels, as the layout has always had it.
    const int usable = platform::Int(double(picture.width()) - Margin - 2.0);
    const QString separator = paragraphSeparator(Texte);
    Ligne.clear();
    const QStringList paragraphs = separator.isEmpty() ? QStringList{Texte} : Texte.split(separator);
    for (const QString& paragraph : paragraphs)
        wrapParagraph(paragraph, alignment, usable);
}

void TTextAreaPict::wrapParagraph(const QString& p, int alignment, int usable)
{
    const int n = int(p.size());
    const bool wide = alignment == 3 && G().stringWidth(p) > usable;
    const int brokenAlignment = alignment == 3 ? (wide ? 3 : 0) : alignment;
    int s = 0;          // first character of the current line
    int scanStart = 0;  // first character that went into the candidate
    bool first = true;
    QString candidate;
    int j = 0;
    while (j < n) {
        platform::YieldPoint();
        if (j == s && !first && p[j] == u' ') {
            ++j; // the one space after a break is not part of the next line
            continue;
        }
        if (candidate.isEmpty())
            scanStart = j;
        candidate += p[j];
        if (width(candidate) < usable) {
            ++j;
            continue;
        }
        int e = s - 1;
        if (candidate.contains(u' ')) {
            // Back to the last separator; a break at spaces leaves them all out.
            e = j;
            while (e >= s && !Separators.contains(p[e]))
                --e;
            while (e >= s && p[e] == u' ')
                --e;
        }
        if (e < scanStart) {
            // An unbreakable run, or spaces that leave nothing before the break:
            // cut the run at the width.
            e = j - 1;
            while (e >= s && width(p.mid(s, e - s + 1)) > usable)
                --e;
        }
        // Every line takes at least one character, so the layout always ends,
        // also when not even one character fits.
        e = std::max(e, scanStart);
        QString line = p.mid(s, e - s + 1);
        if (!first && line.startsWith(u' '))
            line.remove(0, 1);
        Ligne.append({line, brokenAlignment});
        s = e + 1;
        first = false;
        candidate.clear();
        j = s;
    }
    QString last = p.mid(s);
    if (!first && last.startsWith(u' '))
        last.remove(0, 1);
    Ligne.append({last, alignment == 3 ? 0 : alignment});
}

void TTextAreaPict::DrawText(QRgb background, int margin, QRgb frame)
{
    platform::Deref(TextPict, "text area used before Init");
    Margin = margin;
    DecoColor = frame;
    HasDeco = true;
    BackGoundColor = background;
    TextHeight = platform::Int(double(Ligne.size()) * G().textSize());
    render(platform::Int(double(TextHeight) + 2.0 * (double(Margin) + 3.0)));
}

void TTextAreaPict::DrawText(QRgb background, int margin)
{
    DrawText(background, margin, kDefaultFrame);
}

void TTextAreaPict::DrawText(int margin)
{
    platform::Deref(TextPict, "text area used before Init");
    Margin = margin;
    HasDeco = false;
    BackGoundColor = kPlainBackground;
    TextHeight = platform::Int(double(Ligne.size()) * G().textSize());
    render(platform::Int(double(TextHeight) + 2.0 * double(Margin)));
}

void TTextAreaPict::ChangeColor(QRgb textColour)
{
    platform::Deref(TextPict, "text area used before Init");
    TextFont.Colour = textColour;
    TextHeight = platform::Int(double(Ligne.size()) * G().textSize());
    render(platform::Int(double(TextHeight) + 2.0 * (double(Margin) + 3.0)));
}

void TTextAreaPict::render(int height)
{
    newPicture(TextWidth, height);
    if (TextPict->isNull())
        return; // nothing to draw on a picture without pixels
    platform::Graphics& g = G();
    const int w = TextPict->width();
    g.setForeColor(BackGoundColor);
    g.fillRect(0, 0, w, TextPict->height());
    if (HasDeco) {
        g.setForeColor(DecoColor);
        g.drawRoundRect(1, 1, w - 2, TextPict->height() - 2, CornerRadius, CornerRadius);
    }
    g.setForeColor(TextFont.Colour);
    int y = platform::Int(g.textAscent() + Margin);
    for (const TLineType& line : Ligne) {
        platform::YieldPoint();
        const int sw = width(line.Texte);
        switch (line.Alignement) {
        case 0:
            g.drawString(line.Texte, Margin, y);
            break;
        case 1:
            g.drawString(line.Texte, platform::Int(Margin + (double(w) - 2.0 * Margin - sw) / 2.0), y);
            break;
        case 2:
            g.drawString(line.Texte, platform::Int(double(w) - Margin - sw), y);
            break;
        case 3:
            Justify(g, line.Texte, Margin, y, w - Margin);
            break;
        default:
            break; // an unknown alignment is not drawn, but takes its line
        }
        y = platform::Int(y + g.textSize());
    }
}

void TTextAreaPict::Justify(platform::Graphics& g, const QString& text, int x, int y, int xEnd)
{
    if (text.isEmpty())
        return;
    const int sp = width(QStringLiteral(" "));
    int i = 0;
    while (i < text.size() && text[i] == u' ' && x < xEnd) {
        g.drawString(QStringLiteral(" "), x, y);
        x += sp;
        ++i;
    }
    if (x >= xEnd)
        return;
    const QString rest = text.mid(i);
    if (rest.isEmpty())
        return;
    const QStringList words = rest.split(u' ');
    const int n = int(words.size());
    if (n >= 2) {
        const double wr = width(rest);
        const int gap = platform::Int(((double(xEnd) - x) - (wr - double(n - 1) * sp)) / (n - 1));
        for (const QString& word : words) {
            platform::YieldPoint();
            g.drawString(word, x, y);
            x = platform::Int(double(x) + width(word) + gap);
        }
        return;
    }
    // One word is not stretched: it is drawn as far as it starts before the end.
    for (int c = 0; c < rest.size() && x < xEnd; ++c) {
        const QString ch = rest.mid(c, 1);
        g.drawString(ch, x, y);
        x += width(ch);
    }
}
