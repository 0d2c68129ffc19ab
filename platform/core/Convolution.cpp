/*
 * Filters a picture in two one-dimensional passes on integers. Coefficients become whole numbers
 * of 1/256, the row pass keeps its sums unrounded, and the column pass combines three rows of sums
 * before rounding once. Just three rows of sums are held at a time, so the picture must be worked
 * through from top to bottom.
 */
#include "Convolution.h"

#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr int kFractionBits = 8;

std::array<int, 3> FixedPoint(const std::array<double, 3>& k)
{
    std::array<int, 3> fixed{};
    for (int i = 0; i < 3; ++i)
        fixed[i] = static_cast<int>(std::lround(std::clamp(k[i], -2.0, 2.0) * (1 << kFractionBits)));
    return fixed;
}

// The row's horizontal sums, three channels per pixel, interleaved. The
// loops run over plain arrays so that the compiler can vectorise them.
void HorizontalPass(const QRgb* line, int width, const std::array<int, 3>& k, int* channels, int* out)
{
    for (int x = 0; x < width; ++x) {
        channels[3 * x + 0] = qRed(line[x]);
        channels[3 * x + 1] = qGreen(line[x]);
        channels[3 * x + 2] = qBlue(line[x]);
    }
    const int n = 3 * width;
    for (int i = 3; i < n - 3; ++i)
        out[i] = k[0] * channels[i - 3] + k[1] * channels[i] + k[2] * channels[i + 3];
    // The edge pixels see themselves in place of the missing neighbour.
    for (int c = 0; c < 3; ++c) {
        // With a width of 1, first and last are the same entry and both neighbours fall back to
        // it.
        const int first = c, last = n - 3 + c;
        const int right = width > 1 ? channels[first + 3] : channels[first];
        const int left = width > 1 ? channels[last - 3] : channels[last];
        out[first] = k[0] * channels[first] + k[1] * channels[first] + k[2] * right;
        out[last] = k[0] * left + k[1] * channels[last] + k[2] * channels[last];
    }
}

// Both passes scale by 256, so 16 bits are dropped, after adding half for rounding. A negative sum
// ends as 0.
inline int ToChannel(int sum)
{
    constexpr int half = 1 << (2 * kFractionBits - 1);
    return std::clamp((sum + half) >> (2 * kFractionBits), 0, 255);
}

} // namespace

QImage ConvolveSeparable3(const QImage& source, const std::array<double, 3>& hor,
                          const std::array<double, 3>& ver)
{
    const QImage src = ToPictureFormat(source);
    const int width = src.width(), height = src.height();
    QImage out(width, height, QImage::Format_RGB32);
    if (src.isNull() || out.isNull())
        return QImage();
    const std::array<int, 3> kh = FixedPoint(hor), kv = FixedPoint(ver);

    // Three rolling rows of horizontal sums: above, current and below.
    const std::size_t n = std::size_t(width) * 3;
    std::vector<int> buffer(n * 5);
    int* rows[3] = {buffer.data(), buffer.data() + n, buffer.data() + 2 * n};
    int* channels = buffer.data() + 3 * n;
    int* result = buffer.data() + 4 * n;
    const auto line = [&](int y) { return reinterpret_cast<const QRgb*>(src.constScanLine(y)); };
    HorizontalPass(line(0), width, kh, channels, rows[1]);
    // The top row stands in for the row above it.
    std::copy_n(rows[1], n, rows[0]);
    for (int y = 0; y < height; ++y) {
        if (y + 1 < height)
            HorizontalPass(line(y + 1), width, kh, channels, rows[2]);
        else
            std::copy_n(rows[1], n, rows[2]);
        const int *above = rows[0], *here = rows[1], *below = rows[2];
        for (std::size_t i = 0; i < n; ++i)
            result[i] = ToChannel(kv[0] * above[i] + kv[1] * here[i] + kv[2] * below[i]);
        QRgb* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            target[x] = 0xFF000000u | QRgb(result[3 * x]) << 16 | QRgb(result[3 * x + 1]) << 8
                        | QRgb(result[3 * x + 2]);
        // The current row becomes the one above, the one below becomes current, and the oldest is
        // overwritten next.
        std::rotate(rows, rows + 1, rows + 3);
    }
    return out;
}

} // namespace platform
