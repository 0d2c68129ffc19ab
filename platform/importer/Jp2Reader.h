#pragma once

#include <QString>
#include <QtGlobal>

namespace Magick {
class Image;
}

namespace platform {

// What the decode of a picture that has no lower resolution to decode
// instead may take: within the helper's bound on memory, with room for the
// picture that Magick++ makes of it. Three components of 50 megapixels fit.
constexpr qint64 kMaxJp2DecodeBytes = qint64(1000) << 20;

enum class Jp2Read {
    Decoded,
    Refused, // even its lowest resolution is over the caps, or it announces what only a crafted file does
    Unreadable,
};

// Decodes a JPEG 2000 file (JP2 or bare codestream) with OpenJPEG at the
// largest of its resolutions (full size, 1/2, 1/4 ...) within
// kMaxJp2DecodedPixels, into image as Magick++'s own reader would give it:
// grey or colour, with its alpha and its colour profile. That reader is not
// used because, asked for a lower resolution, it gives the top-left corner of
// the picture instead of the whole. reduction: each side of a pixel of the
// picture in pixels of the file (1, 2, 4 ...).
Jp2Read ReadJp2(const QString& path, Magick::Image& image, int& reduction);

} // namespace platform
