/*
 * Paints a full ellipse in the border colour and a smaller one in the fill colour over it, so the
 * ring is what the second leaves visible.
 */
#include "OvalSwatch.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

OvalSwatch::OvalSwatch(QWidget* parent)
    : Swatch<OvalSwatch>(parent)
{
}

void OvalSwatch::setBorderColor(QRgb color)
{
    // Forces the colour opaque: 0x00336699 is stored as 0xFF336699.
    border_ = color | 0xFF000000u;
    update();
}

void OvalSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A light reads better with a smooth rim; its inside is the exact fill colour.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(border_));
    painter.drawEllipse(box);
    const double b = borderWidth_;
    // A 20 x 20 control with a border of 2 gets a 16 x 16 inside; with 10 nothing is left and the
    // border colour fills the oval.
    const QRectF inner = box.adjusted(b, b, -b, -b);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    painter.setBrush(QColor::fromRgb(fill_));
    painter.drawEllipse(inner);
    if (hasPicture()) {
        QPainterPath clip;
        clip.addEllipse(inner);
        painter.setClipPath(clip);
        painter.drawImage(0, 0, picture_->composite());
    }
}

} // namespace platform
