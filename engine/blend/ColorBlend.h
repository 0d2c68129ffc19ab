#pragma once

#include <QRgb>

// The blend of two colours that the mirror fade and the vignette's smooth
// shapes draw their grey ramps with. Pure functions, so that the pixel work of
// the effect dialogs uses them without the engine.
namespace OpenSaveSharePict {

// Each channel int(a + f x (b - a)): f = 0 gives a, f = 1 gives b.
QRgb GetColor(QRgb a, QRgb b, double f);
// The vignette's blend factor, passed through before GetColor.
double GetFactor(double f);

} // namespace OpenSaveSharePict
