#pragma once

#include <QRgb>

namespace platform {
class Canvas;
}

// A canvas used as a colour swatch: the colour as a 32 x 32 square framed in
// black, on the canvas's backdrop (a 32 x 32 one is made when it has none) and
// on its surface. The colour stays the fore colour of the canvas's own drawing
// context, which is where the swatch's colour is read back.
void PaintColorSwatch(platform::Canvas& canvas, QRgb color);
QRgb SwatchColor(platform::Canvas& canvas);
