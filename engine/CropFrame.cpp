// The crop frame: kept square and inside the fitted picture while a corner or
// the whole square is dragged, drawn with its two handles and its side in
// picture pixels.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"

#include <algorithm>

namespace OpenSaveSharePict {
namespace {

using platform::Int;

constexpr QRgb kRed = 0xFF0000, kYellow = 0xFFFF00, kBlack = 0x000000;
constexpr int kHandle = 10;
// Two handles side by side: the smallest square whose handles can both be
// seen and grabbed.
constexpr int kLeastSide = 2 * kHandle;

struct HandleColours {
    QRgb topLeft, bottomRight;
};

// Clamps the corners for what the pointer holds; returns the handles' colours.
HandleColours ClampForDrag()
{
    switch (DragSelect) {
    case 0:
        if (LTCropX < CropXmin) LTCropX = CropXmin;
        if (LTCropY < CropYmin) LTCropY = CropYmin;
        if (RBCropX < LTCropX) LTCropX = RBCropX - 1;
        if (RBCropY < LTCropY) LTCropY = RBCropY - 1;
        CropSize = std::min(RBCropY - LTCropY, RBCropX - LTCropX);
        return {kYellow, kRed};
    case 1:
        if (RBCropX > CropXmax) RBCropX = CropXmax;
        if (RBCropY > CropYmax) RBCropY = CropYmax;
        if (RBCropX < LTCropX) RBCropX = LTCropX + 1;
        if (RBCropY < LTCropY) RBCropY = LTCropY + 1;
        CropSize = std::min(RBCropY - LTCropY, RBCropX - LTCropX);
        return {kRed, kYellow};
    case 2:
        // A move past an edge leaves the square against it, shortened.
        if (LTCropX < CropXmin) { LTCropX = CropXmin; CropSize = RBCropX - CropXmin; }
        if (LTCropY < CropYmin) { LTCropY = CropYmin; CropSize = RBCropY - CropYmin; }
        if (RBCropX > CropXmax) { RBCropX = CropXmax; CropSize = CropXmax - LTCropX; }
        if (RBCropY > CropYmax) { RBCropY = CropYmax; CropSize = CropYmax - LTCropY; }
        return {kRed, kRed};
    default:
        return {kBlack, kBlack};
    }
}

// After a drag step the square stays inside the fitted picture with a side of
// at least kLeastSide (the picture's short side when that is less): pushed
// into an edge, it stops against it; a dragged top-left corner stops short of
// the other one, which stays.
void KeepSquareUsable()
{
    const int shortSide = std::min(CropXmax - CropXmin, CropYmax - CropYmin);
    const int least = std::min(kLeastSide, shortSide);
    if (DragSelect == 0 && CropSize < least) {
        LTCropX += CropSize - least;
        LTCropY += CropSize - least;
    }
    const int fits = std::min(CropXmax - LTCropX, CropYmax - LTCropY);
    CropSize = std::clamp(std::min(CropSize, fits), least, shortSide);
    LTCropX = std::clamp(LTCropX, CropXmin, CropXmax - CropSize);
    LTCropY = std::clamp(LTCropY, CropYmin, CropYmax - CropSize);
}

void DrawFrame(platform::Graphics& g)
{
    g.setPenSize(1, 1);
    g.setForeColor(kRed);
    g.drawRect(LTCropX, LTCropY, CropSize, CropSize);
}

void DrawHandles(platform::Graphics& g, const HandleColours& colours)
{
    g.setForeColor(colours.topLeft);
    g.fillRect(LTCropX, LTCropY, kHandle, kHandle);
    g.setForeColor(colours.bottomRight);
    g.fillRect(RBCropX - kHandle, RBCropY - kHandle, kHandle, kHandle);
}

} // namespace

QString CropLabel()
{
    return QStringLiteral("%1x%1").arg(Int(CropSize * CropScale * ThePictReduction));
}

void DrawCropRect()
{
    MainWindowServices& mw = MW();
    platform::Graphics back = mw.BackG();
    // The white around the picture too: the label of a small square reaches
    // beyond the picture.
    back.setForeColor(mw.BgkColor);
    back.fillRect(0, 0, CanvasSize, CanvasSize);
    back.drawPicture(platform::Deref(CurrentPicture, "no picture to frame"), CropLeft, CropTop);
    // The backdrop changed: the canvas repaints from it.
    mw.WipeCanvasSurface();

    const HandleColours colours = ClampForDrag();
    if (DragSelect >= 0 && DragSelect <= 2)
        KeepSquareUsable();
    RBCropX = LTCropX + CropSize;
    RBCropY = LTCropY + CropSize;

    const QString label = CropLabel();
    back.setTextFont(QStringLiteral("Arial"));
    back.setTextSize(12);
    const int w = Int(back.stringWidth(label));
    const double h = back.textHeight();
    // Centred on the square, but whole on the canvas when the square is
    // small and against its edge (y is the baseline).
    const int x = std::clamp(Int(LTCropX + (CropSize - w) / 2.0), 0, std::max(0, CanvasSize - w));
    const int y = std::clamp(Int(LTCropY + (CropSize - h) / 2.0), Int(h), std::max(Int(h), CanvasSize));

    platform::Graphics surface = mw.CnvG();
    DrawFrame(surface);
    DrawHandles(surface, colours);
    mw.CanvasSurfaceChanged();

    DrawFrame(back);
    back.setForeColor(kYellow);
    back.drawString(label, x, y);
    DrawHandles(back, colours);
}

} // namespace OpenSaveSharePict
