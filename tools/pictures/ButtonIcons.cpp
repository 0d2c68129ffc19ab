/*
 * Draws the button pictures as vector shapes, one helper for each motif. ButtonIcons at the end
 * hands each helper to Paint, which creates the image, scales the painter so that the width counts
 * 32 units, and runs the helper. The same coordinates therefore serve the 20, 28 and 32 pixel
 * pictures, while the 32 by 15 ones show just the top 15 units. Helpers choose their own pen and
 * brush and may leave the painter changed, since each picture gets a new one. Redo and EraseMask
 * build on Undo and Mask.
 */
#include "GeneratedPicture.h"
#include "IconStyle.h"

#include <QPainter>
#include <QtMath>

using namespace style;

namespace {

void OpenFolder(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0x94, 0x1E));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14.5, 10.5);
    back.lineTo(26, 10.5);
    back.lineTo(26, 25);
    back.lineTo(3, 25);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Light);
    // The sheet reaches down to y 19.5 but the front flap starts at y 15, so 2.5 units stay
    // visible. It has to be drawn between the back and the front.
    p.drawRect(QRectF(7, 12.5, 16, 7)); // a sheet peeking out
    p.setBrush(Yellow);
    QPainterPath front;
    front.moveTo(7, 15);
    front.lineTo(30, 15);
    front.lineTo(25.5, 25);
    front.lineTo(3, 25);
    front.closeSubpath();
    p.drawPath(front);
}

void SaveAs(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x7F, 0xD8));
    QPainterPath disk;
    disk.moveTo(4, 5.5);
    disk.lineTo(22, 5.5);
    disk.lineTo(26, 9.5);
    disk.lineTo(26, 26);
    disk.lineTo(4, 26);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(Light);
    p.drawRect(QRectF(8.5, 5.5, 11, 7));            // shutter
    p.setBrush(QColor(0x2F, 0x7F, 0xD8));
    // The slot has the colour of the disk and so looks like an opening in the shutter.
    p.drawRect(QRectF(15.5, 6.8, 2.6, 4.4));
    p.setBrush(Light);
    p.drawRoundedRect(QRectF(7.5, 16, 15, 10), 1, 1); // label
    // The pencil that makes it "save as".
    p.save();
    // The pencil is laid out along the x axis with its point at x = -6. The turn by -45 degrees
    // aims it down and to the left, putting the point near (18.3, 26.7).
    p.translate(22.5, 22.5);
    p.rotate(-45);
    // An outline in the background colour leaves a thin gap between the pencil and the disk
    // beneath it.
    p.setPen(QPen(Background, 1.2));
    p.setBrush(Orange);
    p.drawRect(QRectF(-2, -2.2, 11, 4.4));
    QPainterPath nib;
    nib.moveTo(-2, -2.2);
    nib.lineTo(-6, 0);
    nib.lineTo(-2, 2.2);
    nib.closeSubpath();
    p.setBrush(QColor(0xF5, 0xD6, 0xA8));
    p.drawPath(nib);
    p.restore();
}

void Clock(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(Light);
    p.drawEllipse(QPointF(16, 16), 10.5, 10.5);
    p.setPen(QPen(Grey, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Steps of three hours give four marks. The angle runs clockwise from twelve, hence sine for x
    // and minus cosine for y: hour 3 is 90 degrees and its mark goes from (24.2, 16) to (25.6,
    // 16).
    for (int hour = 0; hour < 12; hour += 3) {
        const double a = qDegreesToRadians(hour * 30.0);
        p.drawLine(QPointF(16 + 8.2 * qSin(a), 16 - 8.2 * qCos(a)),
                   QPointF(16 + 9.6 * qSin(a), 16 - 9.6 * qCos(a)));
    }
    p.setPen(QPen(Ink, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The long hand points at twelve. The short one lies at about 117 degrees, close to the 120 of
    // four o'clock.
    p.drawLine(QPointF(16, 16), QPointF(16, 9));
    p.drawLine(QPointF(16, 16), QPointF(21, 18.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    // Drawn last, so the hub hides the joint of the hands.
    p.drawEllipse(QPointF(16, 16), 1.6, 1.6);
}

void QuestionMark(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    // The box sits half a unit low to centre the glyph by eye in the disc; the size of 21 is in
    // grid units and scales with the picture.
    DrawCenteredText(p, QRectF(0, 0.5, 32, 32), QStringLiteral("?"), 21, Qt::white);
}

void Gear(QPainter& p)
{
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: rise, top, fall, root, on alternating radii.
        const double a = qDegreesToRadians(i * 360.0 / (teeth * 4) - 5.6);
        const double r = (i % 4 == 1 || i % 4 == 2) ? 13.5 : 10.2;
        const QPointF point(16 + r * qCos(a), 16 + r * qSin(a));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.6, 4.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB8, 0xC4, 0xCE));
    // Subtracting the hole, rather than painting a disc over it, lets whatever lies behind the
    // gear show through.
    p.drawPath(gear.subtracted(hole));
}

void UpdateArrows(QPainter& p)
{
    const QRectF ring(6, 6, 20, 20);
    // The arcs cover 100 to 250 and 280 to 430 degrees, half a turn apart. That leaves two gaps of
    // 30 degrees, into which the arrow heads point.
    DrawArcArrow(p, ring, 100, 150, 3.2, Green);
    DrawArcArrow(p, ring, 280, 150, 3.2, Green);
}

void Undo(QPainter& p)
{
    // A hook: the head pointing left, the stroke curling down to the right.
    QPainterPath stroke;
    // The picture is 15 units high. The stroke ends at y 13.5 and its round cap adds 1.4, so it
    // just fits. Its start at x = 9 lies under the head, which covers the cap there.
    stroke.moveTo(9, 5.5);
    stroke.lineTo(17, 5.5);
    stroke.cubicTo(23.5, 5.5, 27, 8.5, 27, 13.5);
    p.setPen(QPen(Light, 2.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);
    p.setPen(Qt::NoPen);
    p.setBrush(Light);
    p.drawPolygon(QPolygonF{QPointF(3, 5.5), QPointF(10.5, 1), QPointF(10.5, 10)});
}

void Redo(QPainter& p)
{
    // Together these two calls map x to 32 - x, so the arrow's point moves from 3 to 29. The order
    // matters: scaling first would turn the shift around and push the drawing off the picture.
    p.translate(32, 0);
    p.scale(-1, 1);
    Undo(p);
}

void Touched(QPainter& p)
{
    // Unsaved changes: a warm filled dot.
    p.setPen(Qt::NoPen);
    p.setBrush(Orange);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setBrush(Light);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

void Untouched(QPainter& p)
{
    // Nothing to save: a calm check in a ring.
    p.setPen(QPen(Green, 3));
    // This picture is 20 pixels wide, 0.625 pixel to the unit, so the ring's pen of 3 units comes
    // out just under 2 pixels.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setPen(QPen(Green, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(10.5, 16.5), QPointF(14.5, 20.5), QPointF(21.5, 11.5)});
}

void QuickHelp(QPainter& p)
{
    // A help bubble with its tail, like the tour's own bubbles.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 3, 28, 20), 7, 7);
    QPainterPath tail;
    tail.moveTo(8, 20);
    tail.lineTo(6, 30);
    tail.lineTo(16, 21);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    // The tail starts at y 20, inside the bubble that ends at 23. Uniting the two gives one
    // outline, whereas overlapping subpaths under the default fill rule would leave a gap where
    // they cross.
    p.drawPath(bubble.united(tail));
    DrawCenteredText(p, QRectF(2, 2.5, 28, 20), QStringLiteral("?"), 19, Ink);
}

void DownArrow(QPainter& p, const QColor& color)
{
    QPainterPath arrow;
    // The outline is symmetrical about x = 16, with a shaft 9 units wide and a head 24 units wide;
    // move points in pairs to keep it so.
    arrow.moveTo(11.5, 3);
    arrow.lineTo(20.5, 3);
    arrow.lineTo(20.5, 14);
    arrow.lineTo(28, 14);
    arrow.lineTo(16, 29);
    arrow.lineTo(4, 14);
    arrow.lineTo(11.5, 14);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(arrow);
}

void Toggle(QPainter& p, bool on)
{
    p.setPen(Qt::NoPen);
    p.setBrush(on ? Green : Disabled);
    // A radius of half the height gives fully round ends. The knob's centres, 9.5 and 22.5, are
    // the centres of those ends, which leaves a rim of 2 units around it.
    p.drawRoundedRect(QRectF(2, 8.5, 28, 15), 7.5, 7.5);
    p.setBrush(on ? Qt::white : QColor(0xC8, 0xC8, 0xC8));
    p.drawEllipse(QPointF(on ? 22.5 : 9.5, 16), 5.5, 5.5);
}

void Crop(QPainter& p)
{
    p.setPen(QPen(Light, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The two angles cross to enclose the square from (9, 9) to (23, 23), and the dashed line
    // joins two of its corners.
    p.drawPolyline(QPolygonF{QPointF(9, 3), QPointF(9, 23), QPointF(29, 23)});
    p.drawPolyline(QPolygonF{QPointF(3, 9), QPointF(23, 9), QPointF(23, 29)});
    p.setPen(QPen(Blue, 1.5, Qt::DashLine));
    p.drawLine(QPointF(9, 23), QPointF(23, 9));
}

void Mask(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Light);
    p.drawPath(DominoMask(QRectF(3, 9, 26, 14)));
}

void UnMask(QPainter& p)
{
    // The same mask across a light and a dark half: each side shows the other's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 3, 3);
    p.setBrush(Light);
    p.drawRoundedRect(QRectF(2, 2, 14, 28), 3, 3);
    // Squares off the inner corners of the light half, which the rounded rectangle before it left
    // curved along the middle.
    p.drawRect(QRectF(10, 2, 6, 28));
    const QPainterPath mask = DominoMask(QRectF(3, 9, 26, 14));
    p.save();
    // The mask is centred on x = 16, so each clip shows exactly half of it. The second setClipRect
    // replaces the first instead of narrowing it, which would leave nothing to draw.
    p.setClipRect(QRectF(0, 0, 16, 32));
    p.setBrush(Ink);
    p.drawPath(mask);
    p.setClipRect(QRectF(16, 0, 16, 32));
    p.setBrush(Light);
    p.drawPath(mask);
    p.restore();
}

void EraseMask(QPainter& p)
{
    Mask(p);
    // Mask switches the pen off, so the red pen has to be set after that call.
    p.setPen(QPen(Red, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 27), QPointF(26, 5));
}

void Blur(QPainter& p)
{
    // A drop with softened edges.
    QImage drop = NewIcon(32, 32, true);
    {
        // The inner block ends this painter before the image is read for blurring. The image is 32
        // pixels wide, so grid units equal pixels and no scaling is needed.
        QPainter d(&drop);
        d.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(16, 4);
        path.cubicTo(20, 10, 24.5, 14.5, 24.5, 19.5);
        path.cubicTo(24.5, 24.5, 20.5, 28, 16, 28);
        path.cubicTo(11.5, 28, 7.5, 24.5, 7.5, 19.5);
        path.cubicTo(7.5, 14.5, 12, 10, 16, 4);
        d.setPen(Qt::NoPen);
        d.setBrush(Blue);
        d.drawPath(path);
        d.setBrush(QColor(0xBF, 0xE3, 0xFF));
        d.drawEllipse(QPointF(12.5, 20), 2, 3);
    }
    // The blur spreads 3 pixels to each side, and the drop keeps at least 4 free, so its soft edge
    // is not cut. The outer painter then shrinks the result to the button's size.
    p.drawImage(QRectF(0, 0, 32, 32), Blurred(drop, 1));
}

void Sharper(QPainter& p)
{
    // A crisp triangle with a bright facet.
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 27), QPointF(3, 27)});
    p.setBrush(QColor(0xBF, 0xE3, 0xFF));
    // The facet shares the apex and the left corner with the full triangle and covers its left
    // half.
    p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(16, 27), QPointF(3, 27)});
}

void Mirror(QPainter& p)
{
    // A shape standing on the mirror line, its reflection fading below.
    QPolygonF shape{QPointF(7, 15), QPointF(13, 4), QPointF(18, 11), QPointF(21, 7), QPointF(26, 15)};
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPolygon(shape);
    // The fade spans the reflection exactly, from its foot at y 17 to its peak at y 28.
    QLinearGradient fade(0, 17, 0, 28);
    fade.setColorAt(0, QColor(0x3D, 0xA5, 0xF4, 170));
    fade.setColorAt(1, QColor(0x3D, 0xA5, 0xF4, 0));
    p.setBrush(fade);
    // Maps y to 32 - y, a mirror about y = 16: the foot at 15 goes to 17 and the peak at 4 to 28.
    QTransform flip(1, 0, 0, -1, 0, 32);
    p.drawPolygon(flip.map(shape));
    p.setPen(QPen(Light, 1.6));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
}

void Vignette(QPainter& p)
{
    QRadialGradient disc(QPointF(16, 16), 13);
    disc.setColorAt(0, Light);
    // Light stays constant out to 0.55 of the radius, about 7 units, then fades. Beyond 13 units
    // the gradient keeps its last colour, so the corners match the background.
    disc.setColorAt(0.55, Light);
    disc.setColorAt(1, Background);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawRect(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Grey, 1));
    p.setBrush(Qt::NoBrush);
    // The half-unit offset puts a pen of width 1 on whole pixels at this size, keeping the frame
    // crisp.
    p.drawRect(QRectF(2.5, 2.5, 27, 27));
}

} // namespace

QList<GeneratedPicture> ButtonIcons()
{
    // Paint passes just the painter, so the helpers with a further argument, DownArrow and Toggle,
    // are wrapped in lambdas that fix it.
    return {
        {QStringLiteral("FileOpen32x32.jpg"), Paint(32, 32, OpenFolder)},
        {QStringLiteral("IconeSaveAs.bmp"), Paint(32, 32, SaveAs)},
        {QStringLiteral("IconeClock32x32.jpg"), Paint(32, 32, Clock)},
        {QStringLiteral("IconeQuestionMark32x32.jpg"), Paint(32, 32, QuestionMark)},
        {QStringLiteral("Preferences32x32.jpg"), Paint(32, 32, Gear)},
        {QStringLiteral("Update32x32.jpg"), Paint(32, 32, UpdateArrows)},
        {QStringLiteral("Undo32x15.jpg"), Paint(32, 15, Undo)},
        {QStringLiteral("Redo32x15.jpg"), Paint(32, 15, Redo)},
        {QStringLiteral("IconeTouch20x20.jpg"), Paint(20, 20, Touched)},
        {QStringLiteral("IconeUntouch20x20.jpg"), Paint(20, 20, Untouched)},
        {QStringLiteral("ZazizIrud20x20.jpg"), Paint(20, 20, QuickHelp)},
        {QStringLiteral("ArrowDownOrange32x32.jpg"), Paint(32, 32, [](QPainter& p) { DownArrow(p, Orange); })},
        {QStringLiteral("ArrowDownOrange32x32Disabled.jpg"),
         Paint(32, 32, [](QPainter& p) { DownArrow(p, Disabled); })},
        {QStringLiteral("Tools_DoWorkOn_Icon32x32.jpg"), Paint(32, 32, [](QPainter& p) { Toggle(p, true); })},
        {QStringLiteral("Tools_DoWorkOff_Icon32x32.jpg"), Paint(32, 32, [](QPainter& p) { Toggle(p, false); })},
        {QStringLiteral("Crop.jpg"), Paint(32, 32, Crop)},
        {QStringLiteral("Mask.jpg"), Paint(32, 32, Mask)},
        {QStringLiteral("UnMask.jpg"), Paint(32, 32, UnMask)},
        {QStringLiteral("IconeEraseMask32x32.jpg"), Paint(32, 32, EraseMask)},
        {QStringLiteral("IconeBlur28x28.jpg"), Paint(28, 28, Blur)},
        {QStringLiteral("IconeSharper28x28.jpg"), Paint(28, 28, Sharper)},
        {QStringLiteral("IconeMirror.jpg"), Paint(32, 32, Mirror)},
        {QStringLiteral("Vignette.jpg"), Paint(32, 32, Vignette)},
    };
}
