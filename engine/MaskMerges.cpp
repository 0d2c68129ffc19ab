// The vignette and the mirror fade merged into the mask.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/ToolShapeWalk.h"

#include <algorithm>

namespace OpenSaveSharePict {
namespace {

// The bar of a merge: about a hundred values in the course of the walk,
// n / total of the maximum; a walk with no planned total shows it full.
class MergeProgress {
public:
    MergeProgress(std::int64_t total, int every)
        : bar_(MW().PBMask()), total_(total), every_(every)
    {
        bar_.setVisible(true);
        bar_.setValue(0);
        bar_.setMaximum(100);
        maximum_ = bar_.maximum();
    }
    ~MergeProgress() { bar_.setVisible(false); }

    void visited(std::int64_t n)
    {
        if (every_ <= 0 || n % every_ != 0)
            return;
        bar_.setValue(total_ > 0 ? platform::Int(double(n) / double(total_) * maximum_) : maximum_);
        bar_.refresh();
    }

private:
    platform::ProgressDisplay& bar_;
    std::int64_t total_;
    int every_;
    int maximum_ = 0;
};

} // namespace

void ApplyVignette(platform::Graphics& vignette, platform::Graphics& mask)
{
    MainWindowServices& mw = MW();
    const int W = mw.CanvasWidth(), H = mw.CanvasHeight();
    MergeProgress progress(std::int64_t(W - 1) * (H - 1), W - 1);
    const int w = std::min({W, vignette.width(), mask.width()});
    const int h = std::min({H, vignette.height(), mask.height()});
    std::int64_t n = 0;
    // Pixels are independent: walked along the scanlines, with the count of
    // the column walk, so the bar gets the same values.
    for (int y = 0; y < h; ++y) {
        const QRgb* v = detail::ConstRow(vignette.image(), y);
        QRgb* m = detail::Row(mask.image(), y);
        for (int x = 0; x < w; ++x) {
            progress.visited(++n);
            if (qRed(m[x]) < qRed(v[x]))
                m[x] = v[x] | 0xFF000000u;
            platform::YieldPoint();
        }
        platform::YieldPoint();
    }
}

void ApplyMirror(platform::Graphics& mask)
{
    MainWindowServices& mw = MW();
    const int W = mw.CanvasWidth(), H = mw.CanvasHeight();
    const int top = W - MirrorHeight;
    const int span = (H - 1) - top;
    MergeProgress progress(std::int64_t(W - 1) * span, W);
    const int w = std::min(W, mask.width());
    const int h = std::min(H, mask.height());
    std::int64_t n = 0;
    for (int y = std::max(top, 0); y < h; ++y) {
        // A band of one row has no ramp: its row is the band's first, and
        // the first row of every band stays black.
        const double f = span > 0 ? double(y - top) / span : 0.0;
        const QRgb faded = GetColor(0x000000, 0xFFFFFF, f) | 0xFF000000u;
        QRgb* m = detail::Row(mask.image(), y);
        for (int x = 0; x < w; ++x) {
            progress.visited(++n);
            if (detail::IsBlack(m[x]))
                m[x] = faded;
            platform::YieldPoint();
        }
        platform::YieldPoint();
    }
}

} // namespace OpenSaveSharePict
