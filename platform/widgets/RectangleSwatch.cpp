/*
 * Paints a colour swatch in layers, the fill, then the picture, then the border, and asks for a
 * repaint whenever a border colour is set.
 */
#include "RectangleSwatch.h"

#include <QPainter>

namespace platform {

RectangleSwatch::RectangleSwatch(QWidget* parent)
    : Swatch<RectangleSwatch>(parent)
{
}

void RectangleSwatch::setTopLeftColor(QRgb color)
{
    // Forces the alpha byte to 255: 0x00112233 is stored as 0xFF112233.
    topLeft_ = color | 0xFF000000u;
    update();
}

void RectangleSwatch::setBottomRightColor(QRgb color)
{
    bottomRight_ = color | 0xFF000000u;
    update();
}

void RectangleSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), QColor::fromRgb(fill_));
    if (hasPicture())
        painter.drawImage(0, 0, picture_->composite());
    // Top and left bands first; the bottom and right ones own the two far corners.
    const int b = qMin(borderWidth_, qMin(w, h) / 2 + 1);
    // The cap on b keeps a thick border inside the widget: at 20 by 10 pixels a width of 50
    // becomes min(50, 10 / 2 + 1) = 6.
    painter.fillRect(0, 0, w, b, QColor::fromRgb(topLeft_));
    painter.fillRect(0, 0, b, h, QColor::fromRgb(topLeft_));
    painter.fillRect(0, h - b, w, b, QColor::fromRgb(bottomRight_));
    painter.fillRect(w - b, 0, b, h, QColor::fromRgb(bottomRight_));
}

} // namespace platform
