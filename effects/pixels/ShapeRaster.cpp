#include "ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace effects {
namespace {

// Pixel centres that lie on the edge belong to the shape, whatever rounding
// the square root brings.
constexpr double kEdge = 1e-9;

// Rounding without a library call: these run for every row of every ring.
int Ceil(double v)
{
    const int t = int(v);
    return t < v ? t + 1 : t;
}
int Floor(double v)
{
    const int t = int(v);
    return t > v ? t - 1 : t;
}

class Rows {
public:
    explicit Rows(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
          height_(image.height())
    {
    }
    int height() const { return height_; }
    void fill(int row, int first, int last, QRgb color) const
    {
        first = std::max(first, 0);
        last = std::min(last, width_);
        if (first < last) {
            auto* line = reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(row) * stride_);
            std::fill(line + first, line + last, color);
        }
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

// Runs paint(row, span) for every row of the shape inside the image; the
// shape is symmetric top to bottom, so each span serves two rows.
template <class Paint>
void ForEachRow(const RoundRect& shape, int imageHeight, Paint paint)
{
    if (shape.w <= 0 || shape.h <= 0)
        return;
    const int last = shape.y + shape.h - 1;
    for (int row = shape.y; row <= shape.y + (shape.h - 1) / 2; ++row) {
        const int twin = last - (row - shape.y);
        const bool rowIn = row >= 0 && row < imageHeight;
        const bool twinIn = twin != row && twin >= 0 && twin < imageHeight;
        if (rowIn || twinIn)
            paint(row, rowIn, twin, twinIn);
    }
}

} // namespace

ShapeRows::ShapeRows(const RoundRect& shape)
    : r_(shape)
{
    a_ = std::min(shape.cornerW, shape.w) / 2.0;
    const double b = std::min(shape.cornerH, shape.h) / 2.0;
    straight_ = a_ <= 0.0 || b <= 0.0;
    if (straight_)
        return;
    invB_ = 1.0 / b;
    top_ = shape.y + b;
    bottom_ = shape.y + shape.h - b;
    // Columns whose centre c + 0.5 lies within [x + a - e, x + w - a + e].
    left_ = shape.x + a_ - 0.5 - kEdge;
    right_ = shape.x + shape.w - a_ - 0.5 + kEdge;
}

Span ShapeRows::Row(int row) const
{
    if (r_.w <= 0 || r_.h <= 0 || row < r_.y || row >= r_.y + r_.h)
        return {};
    if (straight_)
        return {r_.x, r_.x + r_.w};
    // Distance of the row's centre from the straight middle band.
    const double py = row + 0.5;
    const double dy = py < top_ ? top_ - py : (py > bottom_ ? py - bottom_ : 0.0);
    const double q = dy * invB_;
    const double t = 1.0 - q * q;
    if (t < 0.0)
        return {};
    const double e = a_ * std::sqrt(t);
    return {std::max(Ceil(left_ - e), r_.x), std::min(Floor(right_ + e) + 1, r_.x + r_.w)};
}

void FillShape(QImage& image, const RoundRect& shape, QRgb color)
{
    color |= 0xFF000000u;
    const Rows rows(image);
    const ShapeRows outline(shape);
    ForEachRow(shape, rows.height(), [&](int row, bool rowIn, int twin, bool twinIn) {
        const Span s = outline.Row(row);
        if (rowIn)
            rows.fill(row, s.first, s.last, color);
        if (twinIn)
            rows.fill(twin, s.first, s.last, color);
    });
}

void FrameShape(QImage& image, const RoundRect& shape, int pen, QRgb color)
{
    color |= 0xFF000000u;
    const Rows rows(image);
    const ShapeRows outer(shape), inner(shape.Inset(pen));
    const auto paint = [&](int row, const Span& o, const Span& hole) {
        if (hole.empty()) {
            rows.fill(row, o.first, o.last, color);
            return;
        }
        rows.fill(row, o.first, std::min(o.last, hole.first), color);
        rows.fill(row, std::max(o.first, hole.last), o.last, color);
    };
    ForEachRow(shape, rows.height(), [&](int row, bool rowIn, int twin, bool twinIn) {
        const Span o = outer.Row(row);
        if (o.empty())
            return;
        // The inset shape is symmetric about the same middle row.
        const Span hole = inner.Row(row);
        if (rowIn)
            paint(row, o, hole);
        if (twinIn)
            paint(twin, o, hole);
    });
}

} // namespace effects
