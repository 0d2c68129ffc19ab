#pragma once

#include <QImage>

namespace platform {

// Icons are made for screens, in sRGB: a picture read with the colour space
// its file embeds is brought into sRGB, in place. A picture without one, or
// whose profile could not be used, is taken as sRGB and left untouched, as
// is one already in sRGB.
void ConvertToSrgb(QImage& image);

} // namespace platform
