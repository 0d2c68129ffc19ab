#pragma once

#include "TPt.h"

namespace platform {
class Graphics;
}

// An integer rectangle held as two shared corner points. Nothing orders the
// corners; width is right - left and height bottom - top, without adding one.
class TRect {
public:
    TPtRef LeftTop;
    TPtRef RightBottom;

    int Width() const;
    int Height() const;

    // Takes LT and RB themselves as corners: later changes on either side are shared.
    void Set(TPtRef lt, TPtRef rb);
    // Copies R's coordinates into corners of its own; R's points are not kept.
    void Set(const TRect& r);
    void Set(int left, int top, int right, int bottom);
    void SetRect(int left, int top, int width, int height);
    // Both corners (0, 0).
    void Create();

    TRect InterRect(const TRect& r) const;
    TRect UnionRect(const TRect& r) const;
    bool IsInsideRect(const TRect& r) const;
    // Same width and height; positions are not compared.
    bool IsEgalTo(const TRect& r) const;
    bool NotTheSameAs(const TRect& r) const;
    // Grows the rectangle in place, through its corner points.
    void MakeGreater(int dx, int dy);
    void FillRect(platform::Graphics& g) const;

private:
    void ensureCorners();
    const TPt& lt() const;
    const TPt& rb() const;
};
