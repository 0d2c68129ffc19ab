/*
 * Supplies the canvas, the coordinate system and the shared motifs for the icon drawings. Paint is
 * the usual route: NewIcon makes a filled image, Prepare switches on smoothing and scales the
 * painter, and the caller's function draws. The motif functions that take a painter save and
 * restore its state, so the caller's pen, brush, clip and transform survive them. DominoMask hands
 * back a path for the caller to fill, and Blurred works on finished pixels.
 */
#include "IconStyle.h"

#include <QFont>
#include <QPainter>
#include <QtMath>
#include <vector>

namespace style {

QImage NewIcon(int width, int height, bool transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A newly built QImage holds undefined pixels, so it has to be filled even when it should be
    // transparent.
    image.fill(transparent ? QColor(Qt::transparent) : Background);
    return image;
}

void Prepare(QPainter& painter, const QImage& image)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The width alone sets the scale, so shapes keep their proportions and a lower picture is
    // cropped, not squeezed. A width of 128 gives 4 pixels to the unit, 20 gives 0.625.
    const double unit = image.width() / 32.0;
    painter.scale(unit, unit);
}

QImage Paint(int width, int height, const std::function<void(QPainter&)>& draw, bool transparent)
{
    QImage image = NewIcon(width, height, transparent);
    QPainter painter(&image);
    Prepare(painter, image);
    // The function runs once, before Paint returns, so what it captures need not live longer than
    // the call.
    draw(painter);
    return image;
}

void FillChecker(QPainter& painter, const QRectF& rect, double cell)
{
    painter.save();
    // Intersecting respects a clip the caller has set and trims cells that stick out of the
    // rectangle.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, CheckerLight);
    // Rounding up covers a partial last cell: a width of 20 with cells of 3 gives 7 columns. The
    // cell size must be above zero.
    const int columns = qCeil(rect.width() / cell), rows = qCeil(rect.height() / cell);
    // Dark cells start at column 1 in even rows and at column 0 in odd ones, which leaves the top
    // left cell light.
    for (int row = 0; row < rows; ++row)
        for (int column = (row + 1) % 2; column < columns; column += 2)
            painter.fillRect(QRectF(rect.left() + column * cell, rect.top() + row * cell, cell, cell),
                             CheckerDark);
    painter.restore();
}

namespace {

// One box pass along rows (horizontal) or columns, edges clamped.
void BoxPass(QImage& image, int radius, bool horizontal)
{
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    // Holds the untouched line, because results are written in place and later pixels would
    // otherwise average values already blurred.
    std::vector<QRgb> source(length);
    for (int line = 0; line < lines; ++line) {
        // Gives the pixel at position i of the current line, whichever way the pass runs. Reading
        // pixels as QRgb requires a 32-bit format, which Blurred ensures.
        auto at = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(line))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[line];
        };
        for (int i = 0; i < length; ++i)
            source[i] = at(i);
        for (int i = 0; i < length; ++i) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int k = -radius; k <= radius; ++k) {
                // Beyond the ends the edge pixel is repeated: with radius 1, position 0 averages
                // source 0, 0 and 1.
                const QRgb p = source[qBound(0, i + k, length - 1)];
                a += qAlpha(p); r += qRed(p); g += qGreen(p); b += qBlue(p);
            }
            // The channels are premultiplied and share one divisor, so no colour can end up above
            // its alpha.
            at(i) = qRgba(r / window, g / window, b / window, a / window);
        }
    }
}

} // namespace

QImage Blurred(const QImage& image, int radius)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes in each direction come close to a Gaussian blur and spread a pixel by three
    // times the radius.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out, radius, true);
        BoxPass(out, radius, false);
    }
    return out;
}

QPainterPath DominoMask(const QRectF& box)
{
    // Two lobes joined over the nose, drawn in a 24 x 12 box and fitted to box.
    QPainterPath mask;
    mask.moveTo(12, 1.5);
    mask.cubicTo(17, -0.5, 23.5, 0, 24, 4.5);
    mask.cubicTo(24.5, 9.5, 20, 12.5, 16.5, 11.5);
    mask.cubicTo(14.5, 11, 13.5, 8.5, 12, 8.5);
    mask.cubicTo(10.5, 8.5, 9.5, 11, 7.5, 11.5);
    mask.cubicTo(4, 12.5, -0.5, 9.5, 0, 4.5);
    mask.cubicTo(0.5, 0, 7, -0.5, 12, 1.5);
    mask.closeSubpath();
    QPainterPath eyes;
    // The eye holes mirror each other about x = 12, the middle of the mask: 24 - 9.1 = 14.9.
    eyes.addEllipse(QRectF(3.5, 3.6, 5.6, 3.4));
    eyes.addEllipse(QRectF(14.9, 3.6, 5.6, 3.4));
    QTransform fit;
    // Points are scaled first and then moved, the reverse of the call order. For a box at (3, 9)
    // of 26 by 14, the point (12, 1.5) lands on (16, 10.75).
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / 24.0, box.height() / 12.0);
    return fit.map(mask.subtracted(eyes));
}

void DrawDropper(QPainter& painter, QPointF tip, double length, bool outlined)
{
    // Laid out along +x from the tip, then turned to point down-left.
    const double u = length / 29.0;
    painter.save();
    painter.translate(tip);
    painter.rotate(-45);
    painter.scale(u, u);
    const QPen outline(Ink, outlined ? 1.2 : 0.0);
    painter.setPen(outlined ? outline : QPen(Qt::NoPen));

    QPainterPath nozzle;
    nozzle.moveTo(0, -0.8);
    nozzle.lineTo(6, -2.2);
    nozzle.lineTo(6, 2.2);
    nozzle.lineTo(0, 0.8);
    nozzle.closeSubpath();
    painter.setBrush(Light);
    painter.drawPath(nozzle);
    painter.setBrush(QColor(0xCF, 0xEA, 0xFF));
    painter.drawRoundedRect(QRectF(5.5, -2.6, 11, 5.2), 1, 1);
    // The liquid gets no outline; the pen is set again for the remaining parts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Blue);
    painter.drawRect(QRectF(6.2, -1.6, 5.5, 3.2));
    painter.setPen(outlined ? outline : QPen(Qt::NoPen));
    painter.setBrush(Grey);
    painter.drawRoundedRect(QRectF(16, -4.2, 3, 8.4), 0.8, 0.8);
    painter.setBrush(Red);
    painter.drawRoundedRect(QRectF(18.5, -3.4, 10.5, 6.8), 3.2, 3.2);
    painter.restore();
}

void DrawEraser(QPainter& painter, QPointF center, const QColor& body, const QColor& sleeve)
{
    painter.save();
    painter.translate(center);
    painter.rotate(-40);
    painter.setPen(QPen(Ink, 1.0));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(-11, -5.5, 22, 11), 2, 2);
    painter.setBrush(sleeve);
    // Covers the first 9 of the body's 22 units, so the body must be drawn before it.
    painter.drawRoundedRect(QRectF(-11, -5.5, 9, 11), 2, 2);
    painter.restore();
}

void DrawArcArrow(QPainter& painter, const QRectF& box, double startDeg, double spanDeg,
                  double width, const QColor& color)
{
    QPainterPath arc;
    // Without this move the path would begin at the origin and arcTo would add a line from there
    // to the arc.
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, spanDeg);
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);

    const double end = qDegreesToRadians(startDeg + spanDeg);
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Angles run counterclockwise while y grows downwards, hence the minus sign.
    const QPointF tip(box.center().x() + rx * qCos(end), box.center().y() - ry * qSin(end));
    const double s = spanDeg < 0 ? -1 : 1;
    // The direction of travel at the arc's end, reversed for a negative span. On a round box an
    // end at 250 degrees gives about (0.94, 0.34) once normalised: right and slightly down. The
    // box needs a size above zero, or the division has no length to work with.
    QPointF dir(-rx * qSin(end) * s, -ry * qCos(end) * s);
    dir /= std::hypot(dir.x(), dir.y());
    const QPointF normal(-dir.y(), dir.x());
    const double head = width * 1.7;
    // The head's base is centred on the end of the stroke and its point lies ahead of it. A width
    // of 3.2 gives a head about 6 long and 10.9 wide.
    QPolygonF triangle{tip + dir * head * 1.1, tip + normal * head, tip - normal * head};
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(triangle);
    painter.restore();
}

void DrawCenteredText(QPainter& painter, const QRectF& rect, const QString& text,
                      double pixelSize, const QColor& color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Pixel sizes are whole numbers above zero, hence the rounding and the lower limit. The
    // painter's scale applies on top, so 19 in a picture 20 pixels wide shows at about 12 pixels.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace style
