#pragma once

#include "PictureFileReader.h"

#include <QImage>
#include <QString>

namespace platform {

struct PngLayout;

// Whether Qt's own PNG reader gives a wrong picture for a file of that layout,
// which is then read with ReadPngWithLibpng.
bool QtMisreadsPng(const PngLayout& layout);

// Reads a PNG file with libpng itself, straight into an ARGB32 image (RGB32
// when the file has no transparency), with 16-bit samples rounded to 8 bits,
// colours kept under transparent pixels, and the colour space that Qt's reader
// takes from the file. A size over kMaxPicturePixels is refused before any
// pixel memory is allocated; a damaged file is unreadable.
ImageRead ReadPngWithLibpng(const QString& path);

} // namespace platform
