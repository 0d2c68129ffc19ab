/*
 * Paints one colour on both a canvas's backdrop and its own surface, then parks it as the
 * surface's fore colour, so reading the swatch back needs no separate field.
 */
#include "ColorSwatch.h"

#include "platform/widgets/Canvas.h"

namespace {

constexpr int kSide = 32;

void Paint(platform::Graphics& g, QRgb color)
{
    g.setForeColor(color);
    g.fillRect(0, 0, kSide, kSide);
    g.setForeColor(0x000000);
    g.drawRect(0, 0, kSide, kSide);
}

} // namespace

void PaintColorSwatch(platform::Canvas& canvas, QRgb color)
{
    if (!canvas.backdrop())
        canvas.setBackdrop(platform::Picture::Create(kSide, kSide));
    platform::Graphics backdrop = canvas.backdrop()->graphics();
    Paint(backdrop, color);
    platform::Graphics& own = canvas.graphics();
    Paint(own, color);
    // Paint ends with black as the fore colour, so without this line SwatchColor would return
    // black.
    own.setForeColor(color);
    canvas.update();
}

QRgb SwatchColor(platform::Canvas& canvas)
{
    return canvas.graphics().foreColor() & 0xFFFFFF;
}
