// Mask building: pixels of the picture within the colour range become
// transparent in the mask, the others opaque.
#include "engine/ToolShapeWalk.h"

namespace OpenSaveSharePict {
namespace {

struct MaskBuilder {
    const QImage& pict;
    QImage& mask;
    QImage& echo;
    MainWindowServices& mw;
    QRgb echoColor;
    bool keep;

    const QRgb* pictRow = nullptr;
    QRgb* maskRow = nullptr;
    QRgb* echoRow = nullptr;

    void row(int y)
    {
        pictRow = detail::ConstRow(pict, y);
        maskRow = detail::Row(mask, y);
        echoRow = y < echo.height() ? detail::Row(echo, y) : nullptr;
    }
    void pixel(int x)
    {
        if (keep && detail::IsWhite(maskRow[x]))
            return;
        if (ItIsAboutSameColorAsColorToBeMasked(pictRow[x])) {
            maskRow[x] = detail::kOpaqueWhite;
            if (echoRow && x < echo.width())
                echoRow[x] = echoColor;
        } else {
            maskRow[x] = detail::kOpaqueBlack;
        }
    }
    // Lets the user see the masked area grow.
    void progressed() { mw.CanvasSurfaceChanged(); }
};

} // namespace

void MaskNot(platform::Graphics& gPict, platform::Graphics& gMask, QRgb /*c: the range is centred on it*/,
             bool keep, int cx, int cy, int w, int h)
{
    MainWindowServices& mw = MW();
    const QRgb echoColor = (mw.BgkTransparentOn ? 0xFFFFFFu : mw.BgkColor) | 0xFF000000u;
    platform::Graphics surface = mw.CnvG();
    MaskBuilder builder{gPict.image(), gMask.image(), surface.image(), mw, echoColor, keep};
    detail::WalkToolShape(cx, cy, w, h, std::min(gPict.width(), gMask.width()),
                          std::min(gPict.height(), gMask.height()), builder);
    mw.CanvasSurfaceChanged();
}

} // namespace OpenSaveSharePict
