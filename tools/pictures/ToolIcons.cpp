/*
 * Draws the tool pictures and returns them as a list of file names with finished images. ToolIcons
 * hands a drawing function to Paint for most entries, so those functions receive a ready painter
 * and work in 32-unit coordinates. The picker cursor is built by hand instead, because its tip
 * must fall on an exact pixel. Within each drawing function order matters, since later shapes
 * cover earlier ones. Nothing is written to disk here; main.cpp joins this list with the others
 * and saves it.
 */
#include "GeneratedPicture.h"
#include "IconStyle.h"

#include <QPainter>

using namespace style;

namespace {

// Where the picker cursor's tip lies; the canvas draws the cursor at pointer - tip.
constexpr int kPickerTipX = 5, kPickerTipY = 25;

// The trail of 18 by 6 units divides into 6 by 2 whole cells of side 3, so no cell is cut at its
// edge.
void Eraser(QPainter& p)
{
    // What the eraser takes away becomes transparent: a checkered trail.
    FillChecker(p, QRectF(2, 24, 18, 6), 3);
    DrawEraser(p, QPointF(20, 13), Pink, Light);
}

void UnEraser(QPainter& p)
{
    // The mask eraser brings the picture back: a solid trail.
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(2, 24, 18, 6), 2, 2);
    DrawEraser(p, QPointF(20, 13), Blue, Light);
}

void PickerButton(QPainter& p)
{
    DrawDropper(p, QPointF(5, 27), 31, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    // The drop hangs just below the dropper's tip at y 27: centre 29.5 and radius 1.6 span 27.9 to
    // 31.1, still inside the 32-unit picture.
    p.drawEllipse(QPointF(5, 29.5), 1.6, 1.6);
}

QImage PickerCursor()
{
    QImage image = NewIcon(32, 32, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is added to aim at the pixel's centre: column 5 covers 5.0 to 6.0, so the tip
    // is drawn at 5.5. The same constants place the solid pixel below, and the two must move
    // together.
    DrawDropper(p, QPointF(kPickerTipX + 0.5, kPickerTipY + 0.5), 29, true);
    // The hot spot is solid, so the user sees exactly the pixel picked.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(kPickerTipX, kPickerTipY, 1, 1, Ink);
    return image;
}

void Colorize(QPainter& p)
{
    // A brush laying down a stroke that runs through the colours.
    QLinearGradient rainbow(3, 0, 22, 0);
    // The gradient runs along x from 3 to 22 in picture units, so a stop at 0.35 falls at 3 + 0.35
    // * 19 = 9.65. The stroke's centre line, from 4 to 20, stays within that range.
    rainbow.setColorAt(0, Red);
    rainbow.setColorAt(0.35, Yellow);
    rainbow.setColorAt(0.65, Green);
    rainbow.setColorAt(1, Blue);
    QPainterPath stroke;
    stroke.moveTo(4, 27);
    stroke.cubicTo(9, 20, 14, 29, 20, 22);
    p.setPen(QPen(QBrush(rainbow), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);
    p.save();
    // The brush is drawn lying along its own x axis and then turned, with the handle up to the
    // right. Its point at (-4.5, 0) lands near (16.8, 22.2), close to the end of the stroke.
    p.translate(20, 19);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC9, 0x8B, 0x4E));
    p.drawRoundedRect(QRectF(6, -2, 12, 4), 2, 2); // handle
    p.setBrush(Grey);
    // Reaches to 6.5 while the handle starts at 6, so the overlap leaves no gap between them.
    p.drawRect(QRectF(2.5, -2.6, 4, 5.2));          // ferrule
    QPainterPath tip;
    tip.moveTo(2.5, -2.6);
    tip.cubicTo(-1, -2.6, -3, -0.5, -4.5, 0);
    tip.cubicTo(-3, 0.5, -1, 2.6, 2.5, 2.6);
    tip.closeSubpath();
    p.setBrush(Blue);
    p.drawPath(tip);
    p.restore();
}

void PaintBucket(QPainter& p)
{
    // A tipped bucket pouring a pool of paint.
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QRectF(15, 24, 15, 6));
    QPainterPath pour;
    // The pour ends at y 25.5, inside the pool of the same colour, which hides the joint. Its
    // upper end starts inside the bucket's outline, so the bucket has to be painted after it.
    pour.moveTo(19, 13);
    pour.cubicTo(25, 13, 27, 18, 26.5, 25.5);
    pour.lineTo(23.5, 25.5);
    pour.cubicTo(24, 20, 22, 17, 19, 16.5);
    pour.closeSubpath();
    p.drawPath(pour);
    p.save();
    p.translate(12, 15);
    p.rotate(-35);
    p.setPen(QPen(Ink, 1.1));
    p.setBrush(Light);
    QPainterPath bucket;
    bucket.moveTo(-8, -6);
    bucket.lineTo(8, -6);
    bucket.lineTo(6.5, 8);
    bucket.lineTo(-6.5, 8);
    bucket.closeSubpath();
    p.drawPath(bucket);
    p.setBrush(Blue);
    p.drawEllipse(QRectF(-8, -8, 16, 4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 1.4));
    // drawArc counts in sixteenths of a degree: the handle starts at 20 degrees and sweeps 140
    // counter-clockwise over the top, ending at 160.
    p.drawArc(QRectF(-7, -12, 14, 13), 20 * 16, 140 * 16);
    p.restore();
}

void ShapeLine(QPainter& p)
{
    p.setPen(QPen(Light, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 26), QPointF(26, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(6, 26), 2.8, 2.8);
    p.drawEllipse(QPointF(26, 6), 2.8, 2.8);
}

void ShapeOval(QPainter& p)
{
    p.setPen(QPen(Light, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3.5, 7.5, 25, 17));
}

void ShapeRectangle(QPainter& p)
{
    // The mitre join keeps the rectangle's corners sharp; a pen's default join would bevel them.
    p.setPen(QPen(Light, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 7.5, 23, 17));
}

// The vignette shapes: a light shape with a hard edge, or a feathered one.
void VignetteShape(QPainter& p, bool circle, bool smooth)
{
    // The shape gets its own transparent layer so that blurring feathers only its edge into the
    // background already under p. The inner scope ends the layer's painter before the layer is
    // read.
    QImage shape = NewIcon(32, 32, true);
    {
        QPainter s(&shape);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(Light);
        // The feathered box is 2 units smaller on each side, 7 to 25 instead of 5 to 27, because
        // the blur spreads the edge outwards.
        const QRectF box = smooth ? QRectF(7, 7, 18, 18) : QRectF(5, 5, 22, 22);
        if (circle)
            s.drawEllipse(box);
        else
            s.drawRect(box);
    }
    p.drawImage(QRectF(0, 0, 32, 32), smooth ? Blurred(shape, 2) : shape);
}

} // namespace

// The suffix decides what survives saving: Write in main.cpp makes .jpg pictures opaque, so an
// entry that needs transparency must be .png or .tiff. A name repeated in the joined list stops
// the generator.
QList<GeneratedPicture> ToolIcons()
{
    auto vignette = [](bool circle, bool smooth) {
        return Paint(32, 32, [=](QPainter& p) { VignetteShape(p, circle, smooth); });
    };
    return {
        {QStringLiteral("Tools_Eraser_Icon.jpg"), Paint(32, 32, Eraser)},
        {QStringLiteral("Tools_UnEraser_Icon.jpg"), Paint(32, 32, UnEraser)},
        {QStringLiteral("Tools_Picker_Icon.jpg"), Paint(32, 32, PickerButton)},
        {QStringLiteral("Tools_Picker.tiff"), PickerCursor()},
        {QStringLiteral("IconColorize.jpg"), Paint(32, 32, Colorize)},
        {QStringLiteral("Paint Bucket_32x32.png"), Paint(32, 32, PaintBucket, true)},
        {QStringLiteral("XTools_Line_Icon32x32.jpg"), Paint(32, 32, ShapeLine)},
        {QStringLiteral("XTools_ShapeOval_Icon32x32.jpg"), Paint(32, 32, ShapeOval)},
        {QStringLiteral("XTools_ShapeRectangle_Icon32x32.jpg"), Paint(32, 32, ShapeRectangle)},
        {QStringLiteral("CircleNoSmoothing.jpg"), vignette(true, false)},
        {QStringLiteral("CircleWithSmoothing.jpg"), vignette(true, true)},
        {QStringLiteral("SquareNoSmoothing.jpg"), vignette(false, false)},
        {QStringLiteral("SquareWithSmoothing.jpg"), vignette(false, true)},
    };
}
