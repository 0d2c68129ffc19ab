#pragma once

#include <QString>
#include <QtGlobal>

namespace Magick {
class Image;
}

namespace platform {

// The largest picture a JPEG 2000 file is decoded to: some half a second of
// decoding. A larger one is decoded at one of its lower resolutions, which
// its decoder reaches without decoding the full picture: a 9000 x 9000 file
// at a quarter, 2250 x 2250, still crops far above the editor's canvas.
constexpr qint64 kMaxJp2DecodedPixels = 8'000'000;

enum class Jp2Read {
    Decoded,
    Refused, // even its lowest resolution is over the caps
    Unreadable,
};

// Decodes a JPEG 2000 file (JP2 or bare codestream) with OpenJPEG at the
// largest of its resolutions (full size, 1/2, 1/4 ...) within
// kMaxJp2DecodedPixels, into image as Magick++'s own reader would give it:
// grey or colour, with its alpha and its colour profile. That reader is not
// used because, asked for a lower resolution, it gives the top-left corner of
// the picture instead of the whole.
Jp2Read ReadJp2(const QString& path, Magick::Image& image);

} // namespace platform
