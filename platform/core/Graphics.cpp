/*
 * Draws shapes, text and pictures into a QImage held by pointer, with the current colour, pen and
 * font settings. Lines, rectangles and single pixels are written straight into the rows, taken as
 * 32 bits a pixel; ovals, rounded rectangles, text and pictures go through a QPainter made for
 * that one call. Methods that draw call changed() once, at their end.
 */
#include "Graphics.h"

#include "Picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cstdlib>

namespace platform {
namespace {

constexpr double kDefaultTextSize = 12.0;

} // namespace

Graphics::Graphics(QImage* target)
    : target_(target)
{
}

// Limits the rectangle to the image, which the direct writes below rely on; x1 and y1 are
// exclusive. With x = -2 and w = 5, columns 0 to 2 are filled. Calling changed() is left to the
// callers, which may come here many times for one shape.
void Graphics::fillClipped(int x, int y, int w, int h)
{
    const int x0 = qMax(0, x), y0 = qMax(0, y);
    const int x1 = qMin(width(), x + w), y1 = qMin(height(), y + h);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int row = y0; row < y1; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(target_->scanLine(row));
        std::fill(line + x0, line + x1, foreColor_);
    }
}

void Graphics::drawLine(int x1, int y1, int x2, int y2)
{
    // Bresenham's walk of the pen's corner along the segment.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        fillClipped(x, y, penWidth_, penHeight_);
        if (x == x2 && y == y2)
            break;
        // Both tests use the same doubled error, so one step can move diagonally. From (0,0) to
        // (3,1) the corner visits (1,0) and (2,1) on the way.
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    changed();
}

void Graphics::drawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    // A pen larger than the rectangle is cut down to it, so the four bands stay inside.
    const int pw = qMin(penWidth_, w), ph = qMin(penHeight_, h);
    fillClipped(x, y, w, ph);
    fillClipped(x, y + h - ph, w, ph);
    fillClipped(x, y, pw, h);
    fillClipped(x + w - pw, y, pw, h);
    changed();
}

void Graphics::fillRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        fillClipped(x, y, w, h);
    changed();
}

// Must come before a method's own pen and brush, since it sets both.
void Graphics::preparePainter(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QColor::fromRgb(foreColor_));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font());
}

void Graphics::drawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(target_);
    preparePainter(painter);
    const int pen = qMax(penWidth_, penHeight_);
    if (pen <= 1) {
        // A thin outline reaches one pixel past the given width and height, hence the -1.
        painter.drawEllipse(QRect(x, y, w - 1, h - 1));
        changed();
        return;
    }
    QPen thick(QColor::fromRgb(foreColor_), pen);
    painter.setPen(thick);
    // The stroke lies half on each side of its path. With w = 20 and a pen of 4, the path starts 2
    // in and is 16 wide, so the stroke spans 20.
    const double inset = pen / 2.0;
    painter.drawEllipse(QRectF(x + inset, y + inset, w - pen, h - pen));
    changed();
}

void Graphics::fillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(target_);
    preparePainter(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(foreColor_));
    painter.drawEllipse(QRect(x, y, w, h));
    changed();
}

void Graphics::drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(target_);
    preparePainter(painter);
    // The arc sizes are whole widths and heights of the corner ovals, while Qt takes radii.
    painter.drawRoundedRect(QRectF(x, y, w - 1, h - 1), arcWidth / 2.0, arcHeight / 2.0);
    changed();
}

void Graphics::fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(target_);
    preparePainter(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(foreColor_));
    painter.drawRoundedRect(QRectF(x, y, w, h), arcWidth / 2.0, arcHeight / 2.0);
    changed();
}

void Graphics::drawPicture(const Picture& picture, int x, int y)
{
    if (picture.isNull())
        return;
    QPainter painter(target_);
    if (picture.hasMask())
        painter.drawImage(x, y, picture.composite());
    else
        painter.drawImage(x, y, picture.image());
    changed();
}

void Graphics::drawPicture(const Picture& picture, int dx, int dy, int dw, int dh,
                           int sx, int sy, int sw, int sh)
{
    if (picture.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    QPainter painter(target_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage& source = picture.hasMask() ? picture.composite() : picture.image();
    painter.drawImage(QRect(dx, dy, dw, dh), source, QRect(sx, sy, sw, sh));
    changed();
}

QFont Graphics::font() const
{
    QFont f(textFont_);
    // A size of 0 or less means the default of 12; 0.3 rounds to 0 and is raised to 1, as Qt
    // refuses a pixel size of 0.
    f.setPixelSize(qMax(1, qRound(textSize_ > 0 ? textSize_ : kDefaultTextSize)));
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

void Graphics::drawString(const QString& text, int x, int y)
{
    QPainter painter(target_);
    preparePainter(painter);
    // Here y is the baseline, so the text rises above it.
    painter.drawText(QPointF(x, y), text);
    changed();
}

double Graphics::stringWidth(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text);
}

double Graphics::textHeight() const
{
    return QFontMetricsF(font()).height();
}

double Graphics::textAscent() const
{
    return QFontMetricsF(font()).ascent();
}

// Outside the image the answer is opaque black, the same as for a black pixel.
QRgb Graphics::pixel(int x, int y) const
{
    if (!target_->rect().contains(x, y))
        return 0xFF000000u;
    return reinterpret_cast<const QRgb*>(target_->constScanLine(y))[x] | 0xFF000000u;
}

void Graphics::setPixel(int x, int y, QRgb color)
{
    if (target_->rect().contains(x, y))
        reinterpret_cast<QRgb*>(target_->scanLine(y))[x] = color | 0xFF000000u;
    changed();
}

} // namespace platform
