// The crop frame on the canvas: while a picture waits for its crop, the
// canvas's pointer handlers find the part of the frame under the pointer and
// move a corner or the whole square; the engine clamps and draws the frame.
#include "MWControls.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/Canvas.h"

#include <cmath>

using namespace OpenSaveSharePict;

namespace {

enum Part { None = -1, TopLeft = 0, BottomRight = 1, Square = 2 };

constexpr double kHandleReach = 5;
constexpr int kInsideMargin = 10;

bool Near(int cornerX, int cornerY, int x, int y)
{
    return std::abs(double(cornerX) - x) < kHandleReach && std::abs(double(cornerY) - y) < kHandleReach;
}

} // namespace

// The top-left handle wins over the bottom-right one; the inside reaches ten
// pixels below the bottom edge, but keeps ten pixels inside the other three.
int MW::CropHit(int x, int y) const
{
    if (Near(LTCropX, LTCropY, x, y))
        return TopLeft;
    if (Near(RBCropX, RBCropY, x, y))
        return BottomRight;
    if (LTCropX + kInsideMargin < x && x < RBCropX - kInsideMargin
        && LTCropY + kInsideMargin < y && y < RBCropY + kInsideMargin)
        return Square;
    return None;
}

// Sets the anchor and the dragged part for a hit; false when nothing is hit.
bool MW::CropPress(int x, int y)
{
    switch (CropHit(x, y)) {
    case TopLeft:
        XDown = LTCropX;
        YDown = LTCropY;
        DragSelect = TopLeft;
        return true;
    case BottomRight:
        XDown = RBCropX;
        YDown = RBCropY;
        DragSelect = BottomRight;
        return true;
    case Square:
        XDown = x;
        YDown = y;
        DragSelect = Square;
        return true;
    default:
        return false;
    }
}

// A hover lights the part under the pointer; leaving it keeps the last one.
void MW::CropHover(int x, int y)
{
    if (!CropPress(x, y)) {
        controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
        return;
    }
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::OpenHand);
    DrawCropRect();
}

// A dragged corner takes the anchor, then the anchor takes the pointer: the
// corner follows one event behind.
void MW::CropDrag(int x, int y)
{
    switch (DragSelect) {
    case TopLeft:
        LTCropX = XDown;
        LTCropY = YDown;
        break;
    case BottomRight:
        RBCropX = XDown;
        RBCropY = YDown;
        break;
    case Square:
        LTCropX += x - XDown;
        LTCropY += y - YDown;
        RBCropX = LTCropX + CropSize;
        RBCropY = LTCropY + CropSize;
        break;
    default:
        break;
    }
    XDown = x;
    YDown = y;
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::ClosedHand);
    DrawCropRect();
}

void MW::CropRelease()
{
    DragSelect = None;
    DrawCropRect();
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
}
