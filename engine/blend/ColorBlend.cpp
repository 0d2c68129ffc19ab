#include "ColorBlend.h"

#include "platform/core/Truncate.h"

#include <algorithm>
#include <cmath>

namespace OpenSaveSharePict {

QRgb GetColor(QRgb a, QRgb b, double f)
{
    // A factor that is not a number leaves a; out-of-range factors give
    // channels that are kept within 0..255.
    if (std::isnan(f))
        f = 0.0;
    const auto channel = [f](int ac, int bc) {
        return std::clamp(platform::Int(ac + f * (bc - ac)), 0, 255);
    };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

double GetFactor(double f)
{
    // The vignette's one ring at full aperture comes as 1 - 2 * 0 / 0; every
    // smaller aperture gives its first ring the factor 1.
    return std::isnan(f) ? 1.0 : f;
}

} // namespace OpenSaveSharePict
