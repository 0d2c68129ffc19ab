#pragma once

#include <QImage>

namespace Magick {
class Image;
}

namespace platform {

// The pixels of a picture decoded by Magick++, in sRGB, as an ARGB32 image:
// through the profile the file embeds, else from its colour space (CMYK, Lab,
// ...). A grey picture without a profile, like any picture without one, is
// taken as sRGB. A profile that cannot be used leaves the colours as stored.
// The image itself is converted on the way. A null image when the picture is
// over the caps or cannot be allocated. Throws Magick::Exception as reading does.
QImage MagickImageToSrgb(Magick::Image& image);

} // namespace platform
