#include "GeneratedPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// The slider pieces are drawn here, in the look the slider controls expect.
//
// Every piece is drawn once in a canonical orientation (track lying flat,
// pointer with its tip up) and then flipped or transposed into the others.
// Across the track, a piece is three bands of `third` pixels: the ruler band
// (where the slider draws its ticks), the groove band, and an empty band that
// the legend may overlap. The sliders place the ruler 8 pixels in from the
// track's start, so the pointer's tip and the groove's ends are centred on
// column 8 of a 16-pixel piece.
namespace {

constexpr int kCap = 16;          // Cap and pointer length along the track.
constexpr int kTip = 8;           // Column of the pointer's tip in its piece.
constexpr int kHorizontalThird = 8;  // 24-pixel horizontal track.
constexpr int kVerticalThird = 10;   // 30-pixel vertical track: room for the turned legend.

// Canvas height of a horizontal slider less 8, with the 12-pixel legend font:
// how deep the downward pointer reaches from its top to the ruler below the groove.
constexpr int kDownPointerDepth = 22;

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage finished(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Rows become columns: a flat piece becomes an upright one.
QImage transposed(const QImage& source)
{
    const QImage in = source.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.height(), in.width(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            dst[x] = reinterpret_cast<const QRgb*>(in.constScanLine(x))[y];
    }
    return out;
}

// The whole flat track, three pieces long: cap, middle, cap. Cutting it keeps
// the plate and the groove continuous across the joints.
QImage flatTrack(int third)
{
    const int width = 3 * kCap;
    const int height = 3 * third;
    QImage image = blank(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The plate under the ruler and the groove: light brushed steel.
    const QRectF plate(0.5, 0.5, width - 1.0, 2 * third - 1.0);
    QLinearGradient steel(0, plate.top(), 0, plate.bottom());
    steel.setColorAt(0.0, QColor(0xF2, 0xF4, 0xF6));
    steel.setColorAt(0.45, QColor(0xD9, 0xDD, 0xE2));
    steel.setColorAt(1.0, QColor(0xAE, 0xB4, 0xBC));
    p.setPen(QPen(QColor(0x1C, 0x1F, 0x24), 1.0));
    p.setBrush(steel);
    p.drawRoundedRect(plate, 4.0, 4.0);
    // A soft light line just inside the top edge.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.drawLine(QPointF(4.0, 1.5), QPointF(width - 4.0, 1.5));

    // The groove in the middle band, from 4 pixels before the first tick to
    // 4 pixels after the last one.
    const double grooveTop = third + 1.5;
    const double grooveBottom = 2 * third - 2.5;
    const QRectF groove(kTip - 4.0 + 0.5, grooveTop, width - 2.0 * (kTip - 4.0) - 1.0,
                        grooveBottom - grooveTop);
    QLinearGradient inset(0, groove.top(), 0, groove.bottom());
    inset.setColorAt(0.0, QColor(0x26, 0x2A, 0x30));
    inset.setColorAt(1.0, QColor(0x5A, 0x61, 0x6B));
    p.setPen(QPen(QColor(0x20, 0x23, 0x28), 1.0));
    p.setBrush(inset);
    const double radius = groove.height() / 2.0;
    p.drawRoundedRect(groove, radius, radius);
    // The groove's lower lip catches the light.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawLine(QPointF(groove.left() + radius, groove.bottom() + 1.0),
               QPointF(groove.right() - radius, groove.bottom() + 1.0));
    p.end();
    return finished(image);
}

struct PointerStyle {
    QColor light, dark, rim;
};

// A pointer with its tip up, kCap wide and `depth` deep: the tip fills the
// ruler band, the body covers the groove band, anything deeper stays empty.
QImage pointerTipUp(int third, int depth, const PointerStyle& style)
{
    QImage image = blank(kCap, depth);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    const double centre = kTip + 0.5;
    const double left = 1.5, right = kCap - 0.5;
    const double shoulder = third - 0.5;
    const double bottom = 2 * third - 0.5;
    const double corner = 2.5;
    QPainterPath outline;
    outline.moveTo(centre, 0.5);
    outline.lineTo(right, shoulder);
    outline.lineTo(right, bottom - corner);
    outline.quadTo(right, bottom, right - corner, bottom);
    outline.lineTo(left + corner, bottom);
    outline.quadTo(left, bottom, left, bottom - corner);
    outline.lineTo(left, shoulder);
    outline.closeSubpath();

    QLinearGradient body(left, 0, right, 0);
    body.setColorAt(0.0, style.light);
    body.setColorAt(0.55, style.light.darker(115));
    body.setColorAt(1.0, style.dark);
    p.setPen(QPen(style.rim, 1.0));
    p.setBrush(body);
    p.drawPath(outline);

    // Two grip ridges across the direction of travel.
    for (double x : {centre - 2.0, centre + 1.0}) {
        p.setPen(QPen(QColor(0, 0, 0, 100), 1.0));
        p.drawLine(QPointF(x, shoulder + 2.0), QPointF(x, bottom - 2.5));
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
        p.drawLine(QPointF(x + 1.0, shoulder + 2.0), QPointF(x + 1.0, bottom - 2.5));
    }
    p.end();
    return finished(image);
}

const PointerStyle kPlain{QColor(0x8A, 0x94, 0xA0), QColor(0x3A, 0x41, 0x4A), QColor(0x14, 0x17, 0x1B)};
// Highlighted while the mouse is over the slider: a lit azure.
const PointerStyle kLit{QColor(0x9C, 0xDB, 0xFF), QColor(0x16, 0x72, 0xC9), QColor(0x06, 0x2B, 0x52)};

} // namespace

QList<GeneratedPicture> SliderPieces()
{
    QList<GeneratedPicture> pieces;

    const QImage flat = flatTrack(kHorizontalThird);
    pieces.append({QStringLiteral("LineLeft.png"), flat.copy(0, 0, kCap, flat.height())});
    pieces.append({QStringLiteral("LineHorM.png"), flat.copy(kCap, 0, kCap, flat.height())});
    pieces.append({QStringLiteral("LineRight.png"), flat.copy(2 * kCap, 0, kCap, flat.height())});

    const QImage upright = transposed(flatTrack(kVerticalThird));
    pieces.append({QStringLiteral("LineTop.png"), upright.copy(0, 0, upright.width(), kCap)});
    pieces.append({QStringLiteral("LineVerM.png"), upright.copy(0, kCap, upright.width(), kCap)});
    pieces.append({QStringLiteral("LineBottom.png"), upright.copy(0, 2 * kCap, upright.width(), kCap)});

    const struct {
        const char* suffix;
        PointerStyle style;
    } looks[] = {{"", kPlain}, {"On", kLit}};
    for (const auto& look : looks) {
        const QString on = QLatin1String(look.suffix);
        const int h = kHorizontalThird, v = kVerticalThird;
        // Up: drawn at the top of the track, tip into the ruler above the groove.
        pieces.append({"PointeurUp" + on + ".png", pointerTipUp(h, 2 * h, look.style)});
        // Down: drawn a third of the track below the canvas top, tip into the ruler below.
        pieces.append({"PointeurDown" + on + ".png",
                       pointerTipUp(h, kDownPointerDepth, look.style).mirrored(false, true)});
        // Left: on an upright track whose ruler lies left of the groove.
        pieces.append({"PointeurLeft" + on + ".png", transposed(pointerTipUp(v, 2 * v, look.style))});
        // Right: as wide as the track, tip into the ruler right of the groove.
        pieces.append({"PointeurRight" + on + ".png",
                       transposed(pointerTipUp(v, 3 * v, look.style)).mirrored(true, false)});
    }
    return pieces;
}
