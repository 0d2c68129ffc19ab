#pragma once

#include "TPt.h"

#include <QList>
#include <QRgb>

namespace platform {
class Graphics;
}

// The bubble's arrow: a closed polygon with its tip at the origin, pointing
// along +x, its shaft running back towards -x. A rotation turns it about the tip.
class TFleche {
public:
    int NbrPt = 0;
    QList<TPt> APt;
    QRgb FillingColor = 0x000000;
    double Rotation = 0; // radians, y downwards
    double Scale = 1;

    // The outline for a shaft of the given length: a head 40 long and 24 wide,
    // a shaft 6 wide.
    void Create(int length);
    void SetColor(QRgb color) { FillingColor = color; }
    // Fills the rotated outline, its tip at P; antialiasing is off.
    void Draw(platform::Graphics& g, const TPt& p) const;
};
