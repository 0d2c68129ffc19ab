#include "SrgbConversion.h"

#include <QColorSpace>

namespace platform {

namespace {

// The formats Qt converts in place; it takes any other to one of these and
// back, through two full-size copies.
bool convertedInPlace(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Indexed8:
        return true;
    default:
        return false;
    }
}

} // namespace

void ConvertToSrgb(QImage& image)
{
    const QColorSpace stored = image.colorSpace();
    // Qt leaves the colour space unset for a damaged or unsupported profile.
    if (!stored.isValid() || stored == QColorSpace::SRgb)
        return;
    // Every picture ends in 32 bits: a grey one goes there first, once.
    if (!convertedInPlace(image.format()))
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace platform
