#include "SrgbConversion.h"

#include <QColorSpace>

namespace platform {

void ConvertToSrgb(QImage& image)
{
    const QColorSpace stored = image.colorSpace();
    // Qt leaves the colour space unset for a damaged or unsupported profile.
    if (!stored.isValid() || stored == QColorSpace::SRgb)
        return;
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace platform
