#pragma once

#include <QPainter>
#include <QRect>
#include <QRgb>

namespace platform::bevel {

// Shades of the raised controls on a window of 0x3F3F3F.
constexpr QRgb kFace = 0xFF494949u;
constexpr QRgb kFacePressed = 0xFF2E2E2Eu;
constexpr QRgb kLight = 0xFF666666u;
constexpr QRgb kShadow = 0xFF242424u;

// A one-pixel bevel: topLeft on the top and left edges, bottomRight on the
// bottom and right ones.
inline void DrawBevel(QPainter& painter, const QRect& r, QRgb topLeft, QRgb bottomRight)
{
    painter.setPen(QColor::fromRgb(topLeft));
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(QColor::fromRgb(bottomRight));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace platform::bevel
