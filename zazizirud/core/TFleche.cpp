/*
 * Paints an arrow turned, scaled and moved onto an image. Create() must run before Draw(), which
 * transforms the stored points without changing them.
 */
#include "TFleche.h"

#include "platform/core/Graphics.h"
#include "platform/core/YieldPoint.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

void TFleche::Create(int length)
{
    NbrPt = 8;
    APt = {{0, 0}, {-40, 12}, {-35, 3}, {-length, 3}, {-length, 0}, {-length, -3}, {-35, -3}, {-40, -12}};
    Rotation = 0;
}

void TFleche::Draw(platform::Graphics& g, const TPt& p) const
{
    // A quarter turn takes (-length, 0) to (0, -length), so the arrow points down the screen.
    const double c = std::cos(Rotation) * Scale, s = std::sin(Rotation) * Scale;
    QPolygonF outline;
    for (const TPt& q : APt) {
        platform::YieldPoint();
        outline << QPointF(p.x + q.x * c - q.y * s, p.y + q.x * s + q.y * c);
    }
    QPainter painter(&g.image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    // fromRgb() ignores alpha, so 0x000000 paints opaque black.
    const QColor color = QColor::fromRgb(FillingColor);
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    painter.drawPolygon(outline);
}
