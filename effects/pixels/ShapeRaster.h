#pragma once

#include <QImage>
#include <QRgb>

namespace effects {

// The columns [first, last) of one row of a shape; empty when first >= last.
struct Span {
    int first = 0;
    int last = 0;
    bool empty() const { return first >= last; }
};

// A rounded rectangle as the framework fills it: the box x .. x + w - 1,
// y .. y + h - 1 with corner ovals of cornerW x cornerH pixels (diameters,
// each at most the box's side). A pixel belongs to it when its centre does.
// Corners as large as the box make it the oval inscribed in the box.
struct RoundRect {
    int x = 0, y = 0, w = 0, h = 0;
    int cornerW = 0, cornerH = 0;

    static RoundRect Oval(int x, int y, int w, int h) { return {x, y, w, h, w, h}; }
    // The box moved in by n pixels on every side, with the same corners.
    RoundRect Inset(int n) const { return {x + n, y + n, w - 2 * n, h - 2 * n, cornerW, cornerH}; }
};

// The rows of one shape, its constants worked out once: what the fills call
// for every row of every ring.
class ShapeRows {
public:
    explicit ShapeRows(const RoundRect& shape);
    // The pixels of row `row` that belong to the shape.
    Span Row(int row) const;

private:
    RoundRect r_;
    bool straight_ = true;     // no corners: every row is the whole box
    double a_ = 0.0;           // corner half-width
    double invB_ = 0.0;        // 1 / corner half-height
    double top_ = 0.0, bottom_ = 0.0; // the straight middle band's edges
    double left_ = 0.0, right_ = 0.0; // the span's ends, less the corner's reach
};

// Fills the shape with one colour, clipped to the image (RGB32).
void FillShape(QImage& image, const RoundRect& shape, QRgb color);
// Draws the outline with a pen of `pen` pixels laid inward: the shape minus
// the same shape inset by the pen. Clipped to the image.
void FrameShape(QImage& image, const RoundRect& shape, int pen, QRgb color);

} // namespace effects
