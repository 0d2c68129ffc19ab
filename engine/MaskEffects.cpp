// Mask inversion, softening, hardening and erasing.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/ToolShapeWalk.h"

#include "platform/core/Convolution.h"
#include "platform/core/NilObjectException.h"

#include <cstdlib>

namespace OpenSaveSharePict {
namespace {

constexpr std::array<double, 3> kSoften = {0.25, 0.5, 0.25};
constexpr std::array<double, 3> kHarden = {-0.25, 1.5, -0.25};

// One filter pass; the outermost ring takes the colour the top-left pixel had before it.
PictureRef FilterPass(const platform::Picture& p, const std::array<double, 3>& kernel)
{
    if (p.isNull())
        return nullptr;
    const QRgb corner = detail::ConstRow(p.image(), 0)[0];
    // The filtered image is held by the result alone, so drawing the ring
    // does not copy it.
    auto result = std::make_shared<platform::Picture>(platform::ConvolveSeparable3(p.image(), kernel, kernel));
    if (result->isNull())
        return nullptr;
    platform::Graphics g = result->graphics();
    g.setForeColor(corner);
    g.setPenSize(1, 1);
    g.drawRect(0, 0, result->width(), result->height());
    return result;
}

// Soften (+1) or harden (-1): the counters move, then the current mask gets
// counter - 1 passes of the filter that the counters favour.
void SoftenOrHarden(int blurChange)
{
    BlurrHits += blurChange;
    SharperHits -= blurChange;
    platform::Picture& mask = platform::Deref(CurrentMask, "no working mask");
    PictureRef work = platform::Picture::Create(CanvasSize, CanvasSize);
    work->graphics().drawPicture(mask, 0, 0);
    for (int i = 1; i <= BlurrHits - 1; ++i) {
        work = Blurr(*work);
        platform::Deref(work, "the soften filter gave no picture");
        platform::YieldPoint();
    }
    for (int i = 1; i <= SharperHits - 1; ++i) {
        work = Sharpen(*work);
        platform::Deref(work, "the harden filter gave no picture");
        platform::YieldPoint();
    }
    mask.graphics().drawPicture(*work, 0, 0);
    CommitEdit();
}

} // namespace

QRgb InvertColor(QRgb c, bool avoidGrey)
{
    const int r = 255 - qRed(c), g = 255 - qGreen(c), b = 255 - qBlue(c);
    const auto nearMiddle = [](int v) { return std::abs(v - 128) < 10; };
    if (avoidGrey && nearMiddle(r) && nearMiddle(g) && nearMiddle(b))
        return qRgb(r, 0, 0);
    return qRgb(r, g, b);
}

void DoInvert(platform::Graphics& g, int w, int h, bool avoidGrey)
{
    w = std::min(w, g.width());
    h = std::min(h, g.height());
    // Pixels are independent: walked along the scanlines.
    for (int y = 0; y < h; ++y) {
        QRgb* line = detail::Row(g.image(), y);
        for (int x = 0; x < w; ++x) {
            line[x] = InvertColor(line[x], avoidGrey);
            platform::YieldPoint();
        }
        platform::YieldPoint();
    }
}

PictureRef Blurr(const platform::Picture& p)
{
    return FilterPass(p, kSoften);
}

PictureRef Sharpen(const platform::Picture& p)
{
    return FilterPass(p, kHarden);
}

void DoBlur()
{
    SoftenOrHarden(+1);
}

void DoSharper()
{
    SoftenOrHarden(-1);
}

void DoEraseMask(platform::Graphics& g, int w, int h)
{
    g.setForeColor(0x000000);
    g.fillRect(0, 0, w, h);
}

} // namespace OpenSaveSharePict
