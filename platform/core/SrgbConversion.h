#pragma once

#include <QImage>

namespace platform {

// Icons are made for screens, in sRGB: a picture read with the colour space
// its file embeds is brought into sRGB, in place where Qt can (32-bit and
// 64-bit colour, palettes); any other is first brought to the 32-bit format
// every picture takes in the end. A picture without a colour space, or whose
// profile could not be used, is taken as sRGB and left untouched, as is one
// already in sRGB.
void ConvertToSrgb(QImage& image);

} // namespace platform
