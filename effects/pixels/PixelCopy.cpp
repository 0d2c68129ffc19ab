/*
 * Copies a clipped block of pixels row by row.
 */
#include "PixelCopy.h"

#include <algorithm>
#include <cstring>

namespace effects {

void CopyPixels(const QImage& from, QImage& to, int x, int y)
{
    // For a 10-wide source, an 8-wide target and x = -3, the range is 0 to 7, filled from source
    // columns 3 to 9.
    const int x0 = std::max(x, 0), x1 = std::min(x + from.width(), to.width());
    if (x0 >= x1)
        return;
    const int y0 = std::max(y, 0), y1 = std::min(y + from.height(), to.height());
    for (int row = y0; row < y1; ++row)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(row)) + x0,
                    reinterpret_cast<const QRgb*>(from.constScanLine(row - y)) + (x0 - x),
                    std::size_t(x1 - x0) * sizeof(QRgb));
}

} // namespace effects
