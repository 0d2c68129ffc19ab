#include "WrapLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace {

// The text laid out in lines of the given width, one layout per paragraph;
// returns the height it takes.
qreal layOut(const QString& text, const QFont& font, int width,
             std::vector<std::unique_ptr<QTextLayout>>& layouts)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layouts.clear();
    qreal y = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    return y;
}

constexpr int SmallestPointSize = 7;
constexpr int SmallestPixelSize = 9;

// One step smaller, in the unit the font's size was given in; false at the smallest.
bool shrink(QFont& font)
{
    if (font.pixelSize() > 0) {
        if (font.pixelSize() <= SmallestPixelSize)
            return false;
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    if (font.pointSize() <= SmallestPointSize)
        return false;
    font.setPointSize(font.pointSize() - 1);
    return true;
}

} // namespace

WrapLabel::WrapLabel(QWidget* parent)
    : QWidget(parent)
{
}

void WrapLabel::setText(const QString& text)
{
    text_ = text;
    update();
}

QFont WrapLabel::fittedFont() const
{
    // The label keeps its size: a text too long for it is set smaller.
    QFont font = this->font();
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    while (layOut(text_, font, width(), layouts) > height() && shrink(font)) {
    }
    return font;
}

void WrapLabel::paintEvent(QPaintEvent*)
{
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    layOut(text_, fittedFont(), width(), layouts);

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const auto& layout : layouts)
        layout->draw(&painter, QPointF(0, 0));
}
