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

// The row's horizontal sums, three channels per pixel.
void HorizontalPass(const QRgb* line, int width, const std::array<int, 3>& k, int* out)
{
    for (int x = 0; x < width; ++x) {
        const QRgb l = line[std::max(x - 1, 0)], c = line[x], r = line[std::min(x + 1, width - 1)];
        out[3 * x + 0] = k[0] * qRed(l) + k[1] * qRed(c) + k[2] * qRed(r);
        out[3 * x + 1] = k[0] * qGreen(l) + k[1] * qGreen(c) + k[2] * qGreen(r);
        out[3 * x + 2] = k[0] * qBlue(l) + k[1] * qBlue(c) + k[2] * qBlue(r);
    }
}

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
    std::vector<int> buffer(std::size_t(width) * 3 * 3);
    int* rows[3] = {buffer.data(), buffer.data() + 3 * width, buffer.data() + 6 * width};
    const auto line = [&](int y) { return reinterpret_cast<const QRgb*>(src.constScanLine(y)); };
    HorizontalPass(line(0), width, kh, rows[1]);
    std::copy_n(rows[1], 3 * width, rows[0]);
    for (int y = 0; y < height; ++y) {
        if (y + 1 < height)
            HorizontalPass(line(y + 1), width, kh, rows[2]);
        else
            std::copy_n(rows[1], 3 * width, rows[2]);
        QRgb* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        const int *above = rows[0], *here = rows[1], *below = rows[2];
        for (int x = 0; x < width; ++x) {
            const int i = 3 * x;
            target[x] = qRgb(ToChannel(kv[0] * above[i] + kv[1] * here[i] + kv[2] * below[i]),
                             ToChannel(kv[0] * above[i + 1] + kv[1] * here[i + 1] + kv[2] * below[i + 1]),
                             ToChannel(kv[0] * above[i + 2] + kv[1] * here[i + 2] + kv[2] * below[i + 2]));
        }
        std::rotate(rows, rows + 1, rows + 3);
    }
    return out;
}

} // namespace platform
