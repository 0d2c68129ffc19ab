/*
 * Paints the pictures in memory and returns them paired with their file names, without writing any
 * file. AppIcon draws on a grid 32 units wide and relies on Prepare having scaled the painter,
 * which Paint does for most sizes and DialogIcon does itself, so one drawing serves every size
 * from 16 to 512 pixels. Checkerboard and DogBackdrop skip Prepare and count in real pixels.
 * Within each drawing, later shapes cover earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "GeneratedPicture.h"
#include "IconStyle.h"

#include <QPainter>

using namespace style;

namespace {

// The pattern starts with a light cell at the top left. Both callers ask for an even number of
// cells, 32 / 8 = 4 and 512 / 16 = 32, so copies laid side by side continue the pattern without a
// seam.
QImage Checkerboard(int side, int cell)
{
    QImage image = NewIcon(side, side);
    QPainter p(&image);
    FillChecker(p, QRectF(0, 0, side, side), cell);
    return image;
}

// The application icon: a picture whose lower half turns into transparency,
// with the eye-dropper that picked the colour (left out at 32 pixels).
void AppIcon(QPainter& p, bool withDropper)
{
    QLinearGradient tile(0, 0, 32, 32);
    tile.setColorAt(0, Blue);
    tile.setColorAt(1, Purple);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);

    const QRectF card(6, 6, 20, 20);
    p.save();
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 2, 2);
    p.setClipPath(cardPath);
    // FillChecker intersects its clip with the current one, so the rounded corners of the card
    // hold. The 20-unit card gets 8 cells across with the dropper and 4 larger ones without it,
    // which stay readable at small sizes.
    FillChecker(p, card, withDropper ? 2.5 : 5);
    // The lower edge slants from y 22 on the left to y 14 on the right. The white line drawn after
    // the restore uses the same two heights, so change them together.
    const QPolygonF picturePart{card.topLeft(), card.topRight(), QPointF(card.right(), 14),
                                QPointF(card.left(), 22)};
    QPainterPath picture;
    picture.addPolygon(picturePart);
    p.setClipPath(picture, Qt::IntersectClip);
    p.fillRect(card, QColor(0x9F, 0xD8, 0xFF));
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(20.5, 10.5), 2.6, 2.6);
    p.setBrush(Green);
    // The green shape runs down to y 22 on the right as well; the clip cuts it off along the
    // slant.
    p.drawPolygon(QPolygonF{QPointF(6, 22), QPointF(12, 12.5), QPointF(17, 18), QPointF(19.5, 15),
                            QPointF(26, 22)});
    // Dropping the clip here lets the dividing line and the card's border show at their full
    // width.
    p.restore();
    p.setPen(QPen(Qt::white, withDropper ? 0.6 : 1.0));
    p.drawLine(QPointF(card.left(), 22), QPointF(card.right(), 14));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, 2, 2);
    if (withDropper)
        DrawDropper(p, QPointF(19, 20), 12.5, true);
}

// The large icon stands in the preferences, About and splash windows, on their
// light window colour rather than on the main window's grey.
QImage DialogIcon()
{
    // Paint fills with its own background colour, so this repeats its steps with a different fill.
    // Prepare makes one unit 4 pixels here.
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(DialogBackground);
    QPainter p(&image);
    Prepare(p, image);
    AppIcon(p, true);
    return image;
}

// The splash backdrop: a sunny meadow and a friendly dog, pale enough for black text.
QImage DogBackdrop()
{
    QImage image = NewIcon(500, 162);
    QPainter p(&image);
    // Prepare would also scale by 500 / 32, so smoothing is switched on by hand and the
    // coordinates below stay pixels.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 162);
    sky.setColorAt(0, QColor(0xFF, 0xF6, 0xE4));
    sky.setColorAt(1, QColor(0xFF, 0xE7, 0xC2));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD8, 0x7A));
    p.drawEllipse(QPointF(470, 26), 18, 18);
    p.setBrush(QColor(0xC9, 0xE8, 0xB0));
    // Both hills are ellipses reaching past the picture's edges, so just their upper curves show.
    p.drawEllipse(QRectF(-60, 128, 360, 90));
    p.setBrush(QColor(0xB4, 0xDE, 0x98));
    p.drawEllipse(QRectF(220, 136, 400, 90));

    // The dog, sitting on the right, head tilted towards the text.
    const QColor coat(0xE0, 0x9F, 0x5A), dark(0x8A, 0x55, 0x2B), ink(0x3A, 0x2A, 0x20);
    // From here the origin lies at the dog's feet, and negative y values go up.
    p.translate(440, 150);
    p.setBrush(coat);
    QPainterPath tail;
    tail.moveTo(22, -10);
    tail.cubicTo(44, -14, 44, -40, 36, -48);
    tail.cubicTo(40, -34, 34, -20, 20, -18);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawEllipse(QRectF(-26, -52, 52, 56));          // body
    p.setBrush(QColor(0xF6, 0xDC, 0xB8));
    p.drawEllipse(QRectF(-14, -40, 22, 34));          // chest
    p.setBrush(coat);
    p.drawEllipse(QRectF(-22, -12, 18, 12));          // paws
    p.drawEllipse(QRectF(2, -12, 18, 12));
    // The turn is about the feet, not the neck, so it also carries the head sideways: its centre
    // at (-3, -77) lands near (-16, -75). Everything up to the opposite rotation belongs to the
    // head.
    p.rotate(-10);
    p.drawEllipse(QRectF(-26, -98, 46, 42));          // head
    p.setBrush(dark);
    QPainterPath ear;
    ear.moveTo(-20, -92);
    ear.cubicTo(-36, -90, -38, -66, -30, -58);
    ear.cubicTo(-24, -62, -20, -76, -16, -86);
    ear.closeSubpath();
    p.drawPath(ear);
    // Mirrors the ear about x = -3, the middle of the head: x becomes -x - 6, so -20 lands on 14.
    p.drawPath(QTransform(-1, 0, 0, 1, -6, 0).map(ear));
    p.setBrush(QColor(0xF6, 0xDC, 0xB8));
    p.drawEllipse(QRectF(-20, -76, 28, 20));          // muzzle
    p.setBrush(ink);
    p.drawEllipse(QPointF(-6, -73), 4.5, 3.4);        // nose
    p.drawEllipse(QPointF(-14, -84), 2.6, 3.2);       // eyes
    p.drawEllipse(QPointF(3, -84), 2.6, 3.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-13.2, -85.2), 0.9, 0.9);
    p.drawEllipse(QPointF(3.8, -85.2), 0.9, 0.9);
    p.setBrush(QColor(0xF2, 0x7A, 0x8A));
    p.drawEllipse(QRectF(-9, -66, 7, 9));             // tongue
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree. Each arc runs from 200 to 340 degrees through the
    // bottom of its box, and the two boxes touch at x = -6 to form the mouth.
    p.drawArc(QRectF(-14, -74, 8, 8), 200 * 16, 140 * 16);
    p.drawArc(QRectF(-6, -74, 8, 8), 200 * 16, 140 * 16);
    // Undoes the tilt so that the collar sits level on the body.
    p.rotate(10);
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawRoundedRect(QRectF(-18, -56, 36, 6), 3, 3);  // collar
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(0, -48), 3.5, 3.5);
    return image;
}

} // namespace

QList<GeneratedPicture> Backgrounds()
{
    return {
        {QStringLiteral("Transparent32x32.jpg"), Checkerboard(32, 8)},
        {QStringLiteral("Transparent512x512.jpg"), Checkerboard(512, 16)},
        {QStringLiteral("Icon32.jpg"), Paint(32, 32, [](QPainter& p) { AppIcon(p, false); })},
        {QStringLiteral("Icon128.jpg"), DialogIcon()},
        {QStringLiteral("A Dog.jpg"), DogBackdrop()},
    };
}

QList<GeneratedPicture> DesktopIcons()
{
    QList<GeneratedPicture> icons;
    // arg replaces both %1 marks, so 48 gives a "48x48" folder. The dropper appears from 48 pixels
    // up, and the last argument of Paint asks for a transparent ground.
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        icons.append({QStringLiteral("%1x%1/apps/tamblorin.png").arg(side),
                      Paint(side, side, [side](QPainter& p) { AppIcon(p, side >= 48); }, true)});
    return icons;
}
