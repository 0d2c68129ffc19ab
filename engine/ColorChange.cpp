// Colour change and colourise inside the tool shape.
#include "engine/ToolShapeWalk.h"

namespace OpenSaveSharePict {
namespace {

// pixel() writes through line, which is null until row() has fetched a row, so row() must come
// first for every y.
struct ColorChanger {
    QImage& image;
    QRgb substitute;
    QRgb* line = nullptr;

    void row(int y) { line = detail::Row(image, y); }
    void pixel(int x)
    {
        // The test reads the pixel as it is now, so pixels outside the range keep their value.
        if (ItIsAboutSameColorAsColorToBeMasked(line[x]))
            line[x] = substitute;
    }
};

struct Colorizer {
    QImage& image;
    QRgb color;
    QRgb* line = nullptr;

    void row(int y) { line = detail::Row(image, y); }
    void pixel(int x) { line[x] = color; }
};

} // namespace

void ChangeColor(platform::Graphics& g, QRgb /*c1: the range is centred on it*/, QRgb c2,
                 int cx, int cy, int w, int h)
{
    // The alpha byte is forced to FF: 0x00102030 is written as 0xFF102030, an opaque pixel.
    ColorChanger changer{g.image(), c2 | 0xFF000000u};
    detail::WalkToolShape(cx, cy, w, h, g.width(), g.height(), changer);
}

void Colorize(platform::Graphics& g, QRgb c, int cx, int cy, int w, int h)
{
    Colorizer colorizer{g.image(), c | 0xFF000000u};
    detail::WalkToolShape(cx, cy, w, h, g.width(), g.height(), colorizer);
}

} // namespace OpenSaveSharePict
