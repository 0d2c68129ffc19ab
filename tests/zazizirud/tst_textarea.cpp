/*
 * Exercises TTextAreaPict from text to wrapped lines to drawn pixels. A test calls Init with a
 * font, a text and a picture width, then Wrap, which fills Ligne, then DrawText, which paints
 * those lines into TextPict; the order matters because each call works on what the one before it
 * left. The wrapping tests go through wrapped() and take their widths from measure(), so they
 * follow the metrics of the font in use instead of fixed pixel numbers. The drawing tests read the
 * finished image back pixel by pixel and tell text, frame and background apart by colour.
 */
#include "zazizirud/core/TTextAreaPict.h"

#include "platform/core/NilObjectException.h"

#include <QTest>

namespace {

// Used both as the area's Margin and in the width that wrapped() computes, so it cancels out
// there. The underline test also passes it to DrawText and adds it to the ascent to find the
// baseline.
constexpr int kMargin = 10;

// One font for measuring and for wrapping: if measure() and wrapped() used different fonts, the
// widths taken from one would say nothing about the breaks in the other. The size of 18 is also
// the line height that the picture height checks multiply.
TFont bubbleFont()
{
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = 18;
    font.Bold = true;
    font.Italic = true;
    // Pure red differs from the backgrounds and from the green frame used below, so a pixel of
    // exactly this colour can be counted as text.
    font.Colour = 0xFF0000;
    return font;
}

// Gives the width of a text in whole pixels, as an area set up with the same font reports it. The
// tests use it to build a room that a chosen candidate just reaches.
int measure(const QString& text)
{
    // A throwaway area with an empty text; it is never wrapped or drawn and serves to reach the
    // painter's stringWidth.
    TTextAreaPict probe;
    probe.Init(bubbleFont(), {}, 1000);
    return int(probe.G().stringWidth(text));
}

// Wraps the text in a picture whose usable width is `usable` pixels.
QStringList wrapped(const QString& text, int usable, int alignment = 0, QList<int>* alignments = nullptr)
{
    TTextAreaPict area;
    area.Margin = kMargin;
    // Turns round the rule that the room is the picture width less the margin less 2. For a usable
    // width of 188 the picture is 188 + 10 + 2 = 200 pixels wide.
    area.Init(bubbleFont(), text, usable + kMargin + 2);
    area.Wrap(alignment);
    QStringList lines;
    for (const TLineType& line : area.Ligne) {
        lines << line.Texte;
        // Alignments are appended and the list is not emptied first, so a caller that reuses one
        // list must clear it between calls.
        if (alignments)
            *alignments << line.Alignement;
    }
    return lines;
}

// Counts the pixels that match a colour exactly. Blended pixels at the smoothed edge of a letter
// do not match, so the tests compare with zero, with "more than zero" or with another count, and
// not with the area of a letter. A given rectangle must lie inside the image.
int countColour(const QImage& image, QRgb colour, QRect within = {})
{
    // A default QRect is null and stands for the whole image.
    if (within.isNull())
        within = image.rect();
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. QRect(2, 2, 196, 26) covers x 2 to 197 and y 2 to 27.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the rows for the slot of the same name without that ending, which then runs once per
// row.
class TestTextArea : public QObject {
    Q_OBJECT
private slots:
    void usableWidthIsPictureLessMarginLessTwo();
    void lineBreaks_data();
    void lineBreaks();
    void breaksAtSpacesAndSeparators_data();
    void breaksAtSpacesAndSeparators();
    void longRunsAreCutWithoutLoss();
    void everyInputEnds_data();
    void everyInputEnds();
    void justifiedParagraphEndsLeftAligned();
    void pictureHeightFollowsTheLines();
    void centredTextAndFrameAreDrawn();
    void changeColorKeepsEverythingButTheText();
    void unknownAlignmentIsNotDrawn();
    void underlinedFontUnderlinesTheText_data();
    void underlinedFontUnderlinesTheText();
    void useBeforeInitRaises();
};

void TestTextArea::usableWidthIsPictureLessMarginLessTwo()
{
    // With width 200 and margin 10 the room is 188: a run exactly that wide
    // breaks (>= 188), one pixel narrower stays whole.
    TTextAreaPict area;
    area.Margin = 10;
    area.Init(bubbleFont(), {}, 200);
    QCOMPARE(area.TextWidth, 200);
    // Init starts with a square picture, as high as it is wide; DrawText later gives it the height
    // that the lines need.
    QCOMPARE(area.TextPict->height(), 200);
    // The space is one of the separators, yet it is treated differently at a break: a space is
    // dropped, while the hyphen and the full stop in the rows below stay on their line.
    QCOMPARE(area.Separators, QStringLiteral(" .,:?!-"));
    QString run;
    // Grows the run while one more letter would still stay under 188, so it ends as the longest
    // row of m that fits. If each m were 15 pixels wide, it would stop at 12 letters, 180 pixels,
    // because 13 would make 195.
    while (int(area.G().stringWidth(run + u'm')) < 188)
        run += u'm';
    // The run can be measured only after Init has set the font, so the text is replaced
    // afterwards. Wrap works on Texte as it stands when it is called.
    area.Texte = run;
    area.Wrap(0);
    QCOMPARE(area.Ligne.size(), 1);
}

// Each break ends one line and opens another, so a text with n recognised breaks gives n + 1
// lines, and even an empty text gives one empty line.
void TestTextArea::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one paragraph") << "Open a picture" << QStringList{"Open a picture"};
    // Once the text holds a CR LF pair, that pair is the break for the whole text. The lone CR
    // further on is then an ordinary character and stays inside "cd\ref".
    QTest::newRow("CR LF pairs win over a lone CR") << "ab\r\ncd\ref" << QStringList{"ab", "cd\ref"};
    QTest::newRow("lone CR") << "ab\rcd" << QStringList{"ab", "cd"};
    QTest::newRow("LF only") << "ab\ncd\nef" << QStringList{"ab", "cd", "ef"};
    QTest::newRow("two in a row") << "ab\n\ncd" << QStringList{"ab", "", "cd"};
    // A break at the end opens an empty last line. The picture height test counts on this:
    // "a\nb\n" takes up three lines.
    QTest::newRow("at the very end") << "ab\n" << QStringList{"ab", ""};
    QTest::newRow("empty text") << "" << QStringList{""};
}

void TestTextArea::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // 188 pixels hold every line of these short texts, so any split comes from a break character
    // and not from the width.
    QCOMPARE(wrapped(text, 188), lines);
}

// The room is set to the exact width of the tooWide candidate. Since a candidate that equals the
// room already breaks, the text one character shorter still fits and the break comes at a known
// letter, whatever the font's metrics.
void TestTextArea::breaksAtSpacesAndSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooWide"); // the candidate that first reaches the width
    QTest::addColumn<QStringList>("lines");
    // "alpha b" fits and "alpha be" reaches the room, so the line goes back to the space. The
    // space is dropped and the whole word "beta" moves down.
    QTest::newRow("space") << "alpha beta" << "alpha be" << QStringList{"alpha", "beta"};
    // A break uses up one space. The second one survives and opens the next line.
    QTest::newRow("two spaces") << "alpha  beta" << "alpha  be" << QStringList{"alpha", " beta"};
    // The break falls after the hyphen, which is nearer to the overflow than the space is, and no
    // character is dropped.
    QTest::newRow("hyphen stays on its line") << "ab cd-ef" << "ab cd-e" << QStringList{"ab cd-", "ef"};
    // Here the space itself is the character that reaches the width. It is dropped at the break,
    // so the next line begins with "ef" and not with a space.
    QTest::newRow("space after hyphen dropped") << "ab cd- ef" << "ab cd- " << QStringList{"ab cd-", "ef"};
    // The full stop reaches the width but stays on its line, which leaves nothing for the next
    // one: an empty second line is the expected result.
    QTest::newRow("separator that overflows") << "ab cd." << "ab cd." << QStringList{"ab cd.", ""};
    // This text holds no space. The line is cut just before the f that reaches the width, not
    // after the hyphen.
    QTest::newRow("hyphen in a run is not a break") << "abcd-efghij" << "abcd-ef"
                                                    << QStringList{"abcd-e", "fghij"};
}

void TestTextArea::breaksAtSpacesAndSeparators()
{
    QFETCH(QString, text);
    QFETCH(QString, tooWide);
    QFETCH(QStringList, lines);
    // The room lies between the candidate before tooWide and tooWide itself.
    QCOMPARE(wrapped(text, measure(tooWide)), lines);
}

// A word with no place to break is cut between letters. The room is the width of "abcdefg", and
// reaching it already breaks, so the first line can hold "abcdef" at most.
void TestTextArea::longRunsAreCutWithoutLoss()
{
    const QString run = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const int usable = measure(QStringLiteral("abcdefg"));
    const QStringList lines = wrapped(run, usable);
    QVERIFY(lines.size() >= 3);
    // Joining the lines without a separator must give the run back, which rules out lost, doubled
    // and reordered letters at the cuts.
    QCOMPARE(lines.join(QString()), run);
    for (const QString& line : lines) {
        // An empty line would not show up in the joined text, so it is ruled out separately.
        QVERIFY(!line.isEmpty());
        QVERIFY(measure(line) <= usable);
    }
}

// These rows are the cases where a wrapping loop could stop making progress: no character fits, or
// the only spaces lie at the front of what is left.
void TestTextArea::everyInputEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("usable");
    // With one pixel of room no letter fits, so a line has to accept a letter that is too wide or
    // the text would never be used up.
    QTest::newRow("narrower than a character") << "abc def" << 1;
    // wrapped() then asks for a picture width of -50 + 10 + 2 = -38, and Wrap must still end and
    // keep all three letters.
    QTest::newRow("negative room") << "abc" << -50;
    QTest::newRow("spaces then a long run") << "ab   cdefghijklmnopqrstuvwxyz" << measure("abcd");
    // Going back to a leading space would leave nothing but spaces on the line, while the 24
    // letters behind it still need cutting.
    QTest::newRow("paragraph begins with spaces") << "   cdefghijklmnopqrstuvwxyz" << measure("abcd");
}

void TestTextArea::everyInputEnds()
{
    QFETCH(QString, text);
    QFETCH(int, usable);
    const QStringList lines = wrapped(text, usable);
    // Every character that is not a space comes out once, in order.
    QString letters = lines.join(QString());
    // Spaces may be dropped at a break, so they are taken out of both sides before comparing.
    letters.remove(u' ');
    QString expected = text;
    expected.remove(u' ');
    QCOMPARE(letters, expected);
    // An upper bound that catches runs of needless empty lines: "abc def" has 7 characters and may
    // give at most 8 lines.
    QVERIFY(lines.size() <= text.size() + 1);
}

void TestTextArea::justifiedParagraphEndsLeftAligned()
{
    QList<int> alignments;
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven");
    const QStringList lines = wrapped(text, 188, 3, &alignments);
    QVERIFY(lines.size() >= 2);
    // Stops before the last line, which is checked on its own. The check for at least two lines
    // above makes sure that this loop has something to compare.
    for (int i = 0; i < alignments.size() - 1; ++i)
        QCOMPARE(alignments[i], 3);
    QCOMPARE(alignments.last(), 0);
    alignments.clear();
    // A paragraph of one line is its own last line, so it gets 0 at once.
    wrapped(QStringLiteral("short"), 188, 3, &alignments);
    QCOMPARE(alignments, QList<int>{0});
    alignments.clear();
    // The change to 0 belongs to alignment 3; a centred last line keeps its 1.
    wrapped(QStringLiteral("short"), 188, 1, &alignments);
    QCOMPARE(alignments, QList<int>{1});
}

// The height is the sum of the lines plus, above and below, the margin and 3 pixels for the frame.
// Three lines of 18 give 54, and 2 * (10 + 3) adds 26, so the picture is 80 high and no longer the
// 200 that Init gave it.
void TestTextArea::pictureHeightFollowsTheLines()
{
    TTextAreaPict area;
    area.Init(bubbleFont(), QStringLiteral("a\nb\n"), 200);
    area.Wrap(1);
    area.DrawText(0xFFFECD, 10, 0x00FF00);
    QCOMPARE(area.TextHeight, 3 * 18);
    QCOMPARE(area.TextPict->width(), 200);
    QCOMPARE(area.TextPict->height(), 3 * 18 + 2 * (10 + 3));
    // DrawText paints Ligne as it finds it and does not wrap again, so an emptied list leaves just
    // the borders: 20 + 6 = 26.
    area.Ligne.clear();
    area.DrawText(0xFFFECD, 10, 0x00FF00);
    QCOMPARE(area.TextPict->height(), 2 * 10 + 6);
    // The form that takes just a margin adds no frame allowance, so the height is 20, and it sets
    // the background colour itself.
    area.DrawText(10);
    QCOMPARE(area.TextPict->height(), 2 * 10);
    QCOMPARE(area.BackGoundColor, QRgb(0xE2E2E2));
}

// Samples single pixels for background and frame, then finds the leftmost and rightmost text pixel
// to see whether the text sits in the middle.
void TestTextArea::centredTextAndFrameAreDrawn()
{
    TTextAreaPict area;
    area.CornerRadius = 10;
    area.Init(bubbleFont(), QStringLiteral("Centred"), 200);
    area.Wrap(1);
    area.DrawText(0xFFFECD, 10, 0x00FF00);
    const QImage& image = area.TextPict->image();
    // Row 3 lies inside the frame but above the text, which begins below the margin of 10.
    QCOMPARE(image.pixel(100, 3) & 0xFFFFFF, 0xFFFECDu);
    QCOMPARE(image.pixel(100, 1) & 0xFFFFFF, 0x00FF00u); // frame one pixel inside
    QCOMPARE(image.pixel(1, image.height() / 2) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0xFFFECDu);   // outside the rounded corner
    // Both start at impossible values, so if no text pixel is found left stays 200 and right stays
    // -1, and the check that right exceeds left fails.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right > left);
    // Half the sum of both ends must lie within 3 pixels of 100, the middle of a 200 pixel
    // picture. The slack is for slanted letters, whose ink does not fill their measured width
    // evenly.
    QVERIFY2(std::abs((left + right) / 2 - 100) <= 3, qPrintable(QString("%1..%2").arg(left).arg(right)));
}

void TestTextArea::underlinedFontUnderlinesTheText_data()
{
    QTest::addColumn<bool>("underlined");
    QTest::newRow("underlined") << true;
    QTest::newRow("plain") << false;
}

// An underlined font draws one unbroken run of the text colour below the
// baseline, as long as the line; a plain one has no such run.
void TestTextArea::underlinedFontUnderlinesTheText()
{
    QFETCH(bool, underlined);
    TFont font = bubbleFont();
    font.UnderLine = underlined;
    TTextAreaPict area;
    // The letters of "Hi" have no part below the baseline, so a long red run found down there can
    // come only from an underline.
    area.Init(font, QStringLiteral("Hi Hi Hi"), 300);
    area.Wrap(0);
    area.DrawText(0xFFFFFF, kMargin, 0x00FF00);
    QCOMPARE(area.G().underline(), underlined);

    const QImage& image = area.TextPict->image();
    const int lineWidth = int(area.G().stringWidth(QStringLiteral("Hi Hi Hi")));
    // The first line starts at the margin and its baseline lies one ascent lower. The scan begins
    // there, which keeps the strokes of the letters out of the count.
    const int baseline = int(area.G().textAscent()) + kMargin;
    int longestRun = 0;
    for (int y = baseline; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel of another colour sets the run back to 0, so separate strokes in one row
            // are not added together.
            run = (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    // The underline may fall short of the measured width by 2 pixels in all. Without one, the
    // longest run must stay below a quarter of the line, which leaves room for the feet of letters
    // that touch the baseline row.
    if (underlined)
        QVERIFY2(longestRun >= lineWidth - 2, qPrintable(QString::number(longestRun)));
    else
        QVERIFY2(longestRun < lineWidth / 4, qPrintable(QString::number(longestRun)));
}

// ChangeColor replaces TextPict by a newly drawn picture instead of repainting the old one, so
// code that still holds the old reference goes on showing the old colour.
void TestTextArea::changeColorKeepsEverythingButTheText()
{
    TTextAreaPict area;
    area.Init(bubbleFont(), QStringLiteral("Blink"), 200);
    area.Wrap(0);
    area.DrawText(0xFFFECD, 10, 0x00FF00);
    // Holding this reference keeps the first picture alive, so the two can be compared after the
    // change.
    const platform::PictureRef before = area.TextPict;
    area.ChangeColor(0x0000FF);
    QCOMPARE(area.TextFont.Colour, QRgb(0x0000FF));
    QCOMPARE(area.TextPict->image().size(), before->image().size());
    QVERIFY(area.TextPict != before);
    QVERIFY(countColour(before->image(), 0xFF0000) > 0); // a picture taken earlier keeps its look
    QCOMPARE(countColour(area.TextPict->image(), 0xFF0000), 0);
    QVERIFY(countColour(area.TextPict->image(), 0x0000FF) > 0);
    // An equal number of green pixels shows that the frame was drawn again in its own colour and
    // the new text colour did not spill into it.
    QCOMPARE(countColour(area.TextPict->image(), 0x00FF00), countColour(before->image(), 0x00FF00));
}

// A line whose alignment code is not known is skipped when drawing but keeps its place, so the
// lines below it do not move up.
void TestTextArea::unknownAlignmentIsNotDrawn()
{
    TTextAreaPict area;
    area.Init(bubbleFont(), QStringLiteral("first\nsecond"), 200);
    area.Wrap(0);
    area.Ligne[0].Alignement = 7;
    area.DrawText(0xFFFFFF, 10, 0x00FF00);
    const QImage& image = area.TextPict->image();
    QCOMPARE(countColour(image, 0xFF0000, QRect(2, 2, 196, 10 + 18 - 2)), 0);
    QVERIFY(countColour(image, 0xFF0000, QRect(2, 10 + 18, 196, 18)) > 0);
}

// Before Init there is nothing to measure with or draw on. Both calls must raise an exception that
// a caller can catch, not end in a null access.
void TestTextArea::useBeforeInitRaises()
{
    TTextAreaPict area;
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, area.Wrap(0));
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, area.DrawText(0, 10, 0));
}

// Creates the application object before any test runs, which fonts and painting need. The include
// after it brings in the meta-object code that Q_OBJECT requires for a class declared in a source
// file.
QTEST_MAIN(TestTextArea)
#include "tst_textarea.moc"
