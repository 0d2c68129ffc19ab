/*
 * Does rectangle arithmetic on two corner points that may be shared. Reads go through lt() and
 * rb(), which report a missing corner, while the setters that take coordinates create missing
 * corners first. They write into the existing points, so whoever shares a corner sees it move.
 * Intersection and union fill a new rectangle and leave both operands alone.
 */
#include "TRect.h"

#include "platform/core/Graphics.h"
#include "platform/core/NilObjectException.h"

#include <algorithm>

const TPt& TRect::lt() const
{
    return platform::Deref(LeftTop, "rectangle without left-top corner");
}

const TPt& TRect::rb() const
{
    return platform::Deref(RightBottom, "rectangle without right-bottom corner");
}

void TRect::ensureCorners()
{
    if (!LeftTop)
        LeftTop = std::make_shared<TPt>();
    if (!RightBottom)
        RightBottom = std::make_shared<TPt>();
}

int TRect::Width() const
{
    return rb().x - lt().x;
}

int TRect::Height() const
{
    return rb().y - lt().y;
}

void TRect::Set(TPtRef lt, TPtRef rb)
{
    LeftTop = std::move(lt);
    RightBottom = std::move(rb);
}

void TRect::Set(const TRect& r)
{
    // Both corners of r are read first, so an incomplete r fails before anything here changes.
    const TPt& a = r.lt();
    const TPt& b = r.rb();
    ensureCorners();
    LeftTop->Set(a);
    RightBottom->Set(b);
}

void TRect::Set(int left, int top, int right, int bottom)
{
    ensureCorners();
    LeftTop->Set(left, top);
    RightBottom->Set(right, bottom);
}

void TRect::SetRect(int left, int top, int width, int height)
{
    ensureCorners();
    LeftTop->Set(left, top);
    // SetRect(10, 20, 30, 40) gives the corners (10, 20) and (40, 60).
    RightBottom->Set(width + LeftTop->x, height + LeftTop->y);
}

void TRect::Create()
{
    Set(0, 0, 0, 0);
}

TRect TRect::InterRect(const TRect& r) const
{
    TRect result;
    // Rectangles that do not meet give a negative size: 0..10 and 20..30 yield left 20 and right
    // 10, a width of -10.
    result.Set(std::max(lt().x, r.lt().x), std::max(lt().y, r.lt().y),
               std::min(rb().x, r.rb().x), std::min(rb().y, r.rb().y));
    return result;
}

TRect TRect::UnionRect(const TRect& r) const
{
    TRect result;
    result.Set(std::min(lt().x, r.lt().x), std::min(lt().y, r.lt().y),
               std::max(rb().x, r.rb().x), std::max(rb().y, r.rb().y));
    return result;
}

bool TRect::IsInsideRect(const TRect& r) const
{
    TRect scratch;
    scratch.Create();
    // This rectangle lies inside r when cutting it with r changes nothing; shared edges count as
    // inside.
    scratch.Set(InterRect(r));
    return !scratch.NotTheSameAs(*this);
}

bool TRect::IsEgalTo(const TRect& r) const
{
    return Width() == r.Width() && Height() == r.Height();
}

bool TRect::NotTheSameAs(const TRect& r) const
{
    return !(lt().x == r.lt().x && lt().y == r.lt().y && rb().x == r.rb().x && rb().y == r.rb().y);
}

void TRect::MakeGreater(int dx, int dy)
{
    // Both corners are checked before either moves. Each size grows by twice its amount, and
    // negative amounts shrink it.
    TPt& a = platform::Deref(LeftTop, "rectangle without left-top corner");
    TPt& b = platform::Deref(RightBottom, "rectangle without right-bottom corner");
    a.Set(a.x - dx, a.y - dy);
    b.Set(b.x + dx, b.y + dy);
}

void TRect::FillRect(platform::Graphics& g) const
{
    g.fillRect(lt().x, lt().y, Width(), Height());
}
