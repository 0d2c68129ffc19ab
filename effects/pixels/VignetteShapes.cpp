#include "VignetteShapes.h"

#include "ShapeRaster.h"

#include "engine/blend/ColorBlend.h"
#include "platform/core/Truncate.h"
#include "platform/core/YieldPoint.h"

#include <algorithm>

namespace VignetteShapes {
namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
// Every ring is drawn with a pen of 2 x 2 pixels: each ring overlaps the next,
// which is half a pixel wider on each side, so no pixel falls between two.
constexpr int kRingPen = 2;

// The shape of the given corner size in the box (o, o, s, s); corners as large
// as the box (a circle) when cornerSize is negative.
effects::RoundRect Shape(int o, int s, int cornerSize)
{
    if (cornerSize < 0)
        return effects::RoundRect::Oval(o, o, s, s);
    return {o, o, s, s, cornerSize, cornerSize};
}

void Draw(platform::Graphics& g, int side, double f, int smooth, int cornerSize)
{
    QImage& image = g.image();
    g.setForeColor(kWhite);
    g.fillRect(0, 0, side, side);
    const int s = ShapeSide(side, f);
    if (smooth == 0) {
        const int o = platform::Int((side - s) / 2.0);
        effects::FillShape(image, Shape(o, s, cornerSize), kBlack);
        g.setForeColor(kBlack);
        return;
    }
    // A black shape inscribed one pixel in from the edges, then the rings from
    // the aperture outward, each lighter one covering the darker one inside it.
    effects::FillShape(image, Shape(1, side - 2, cornerSize), kBlack);
    QRgb grey = kBlack;
    for (int i = s; i <= side; ++i) {
        const int o = platform::Int((side - i) / 2.0);
        grey = RingGrey(side, s, i);
        effects::FrameShape(image, Shape(o, i, cornerSize), kRingPen, grey);
        platform::YieldPoint();
    }
    g.setForeColor(grey);
    g.setPenSize(kRingPen, kRingPen);
}

} // namespace

int ShapeSide(int side, double f)
{
    return platform::Int(f * side);
}

int CornerSize(double f, int currentRadius)
{
    return platform::Int(f * (currentRadius * 512 / 100.0));
}

QRgb RingGrey(int side, int shapeSide, int ringSize)
{
    const int o = platform::Int((side - ringSize) / 2.0);
    const double k = 1.0 - (double(o) / (side - shapeSide)) * 2.0;
    return OpenSaveSharePict::GetColor(kBlack, kWhite, OpenSaveSharePict::GetFactor(k)) & 0xFFFFFF;
}

void DrawCircle(platform::Graphics& g, int side, double f, int smooth)
{
    Draw(g, side, f, smooth, -1);
}

void DrawSquare(platform::Graphics& g, int side, double f, int smooth, int currentRadius)
{
    Draw(g, side, f, smooth, CornerSize(f, currentRadius));
}

void Invert(platform::Graphics& g, int w, int h)
{
    QImage& image = g.image();
    w = std::min(w, image.width());
    h = std::min(h, image.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] ^= 0x00FFFFFFu;
        platform::YieldPoint();
    }
}

} // namespace VignetteShapes
