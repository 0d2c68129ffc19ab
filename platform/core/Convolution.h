#pragma once

#include <QImage>
#include <array>

namespace platform {

// A separable three-tap filter on the red, green and blue channels: each
// pixel becomes the weighted sum of itself and its two neighbours along the
// row (hor), then along the column (ver), rounded and kept within 0..255.
// Coefficients lie within -2..2 and are taken in steps of 1/256. Edge pixels see themselves in
// place of the missing neighbour. The result is RGB32 of the source's size.
QImage ConvolveSeparable3(const QImage& source, const std::array<double, 3>& hor,
                          const std::array<double, 3>& ver);

} // namespace platform
