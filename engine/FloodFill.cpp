// The two seed fills: one scanline fill on an explicit stack of seeds, with
// the pixel tests, target and colours of each fill.
#include "engine/DocumentServices.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/TPile.h"

#include "platform/core/NilObjectException.h"
#include "platform/core/YieldPoint.h"

#include <QScopeGuard>
#include <algorithm>
#include <new>

namespace OpenSaveSharePict {

std::unique_ptr<TPile> Pile;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr int kFloodCapacity = 5001;
constexpr int kColorCapacity = 1001;

// Rows of an image by raw pointer: the fills read and write every pixel.
class Rows {
public:
    // An image that is not of 32-bit pixels has no rows.
    explicit Rows(QImage& image)
        : bits_(image.depth() == 32 ? image.bits() : nullptr), stride_(image.bytesPerLine()),
          width_(bits_ ? image.width() : 0), height_(bits_ ? image.height() : 0)
    {
    }
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + std::ptrdiff_t(y) * stride_); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

inline QRgb ColourAt(const Rows& rows, int x, int y) { return rows[y][x] & 0xFFFFFFu; }

void DrawRun(const Rows& rows, int l, int r, int y, QRgb colour)
{
    if (y < 0 || y >= rows.height())
        return;
    l = std::max(l, 0);
    r = std::min(r, rows.width() - 1);
    if (l <= r)
        std::fill(rows[y] + l, rows[y] + r + 1, colour | 0xFF000000u);
}

// The three pixel tests of a fill.
struct FloodTests {
    const Rows& pict;
    const Rows& mask;
    bool inRange(int x, int y) const { return ItIsAboutSameColorAsColorToBeMasked(pict[y][x]); }
    bool maskWhite(int x, int y) const { return ColourAt(mask, x, y) == kWhite; }
    // Runs cross pixels that are transparent already; seeds never land there.
    bool run(int x, int y) const { return inRange(x, y) || maskWhite(x, y); }
    bool needsFilling(int x, int y) const { return inRange(x, y) && !maskWhite(x, y); }
    bool pass(int x, int y) const { return inRange(x, y); }
};

struct ColorTests {
    const Rows& pict;
    QRgb c;
    bool inRange(int x, int y) const { return ItIsAboutSameColorAsColorToBeMasked(pict[y][x]); }
    bool run(int x, int y) const { return inRange(x, y) && ColourAt(pict, x, y) != c; }
    bool needsFilling(int x, int y) const { return run(x, y); }
    bool pass(int x, int y) const { return inRange(x, y); }
};

template <typename Tests>
class SeedFill {
public:
    SeedFill(const Tests& tests, const Rows& target, QRgb colour, const Rows& echo, QRgb echoColour,
             int w, int h)
        : tests_(tests), target_(target), colour_(colour), echo_(echo), echoColour_(echoColour),
          w_(w), h_(h)
    {
    }

    // False when the stack ran full.
    bool run(TPile& pile, int capacity, int sx, int sy)
    {
        MainWindowServices& mw = MW();
        pile.StackSize = 1;
        pile.x.resize(capacity);
        pile.y.resize(capacity);
        pile.x[0] = sx;
        pile.y[0] = sy;
        while (pile.StackSize != 0) {
            mw.PBMask().refresh();
            const int x = pile.x[pile.StackSize - 1];
            const int y = pile.y[pile.StackSize - 1];
            const auto [l, r] = scanRow(x, y);
            DrawRun(target_, l, r, y, colour_);
            DrawRun(echo_, l, r, y, echoColour_);
            mw.CanvasSurfaceChanged();
            --pile.StackSize;
            if (y < h_ - 1 && !search(pile, capacity, y + 1, l, r))
                return false;
            if (y > 0 && !search(pile, capacity, y - 1, l, r))
                return false;
        }
        return true;
    }

private:
    // The run of row y around x; columns 0 and W - 1 join it when a scan ends there.
    std::pair<int, int> scanRow(int sx, int y) const
    {
        int x = sx, r = sx;
        while (tests_.run(x, y) && x < w_ - 1) {
            platform::YieldPoint();
            r = x;
            ++x;
        }
        if (x == w_ - 1)
            r = w_ - 1;
        int l = sx;
        x = std::clamp(sx - 1, 0, w_ - 1);
        while (tests_.run(x, y) && x > 0) {
            platform::YieldPoint();
            l = x;
            --x;
        }
        if (x == 0)
            l = 0;
        return {l, r};
    }

    // Right to left over l .. r of row y: one seed on the rightmost pixel that
    // needs filling in each stretch of pixels in range. False when full.
    bool search(TPile& pile, int capacity, int y, int l, int r) const
    {
        int x = r;
        while (l <= x && x > 0) {
            while (l <= x && !tests_.needsFilling(x, y)) {
                platform::YieldPoint();
                --x;
            }
            if (l <= x) {
                if (pile.StackSize >= capacity)
                    return false;
                pile.x[pile.StackSize] = x;
                pile.y[pile.StackSize] = y;
                ++pile.StackSize;
            }
            while (l <= x && tests_.pass(x, y)) {
                platform::YieldPoint();
                --x;
            }
        }
        return true;
    }

    const Tests& tests_;
    const Rows& target_;
    QRgb colour_;
    const Rows& echo_;
    QRgb echoColour_;
    int w_, h_;
};

// What both fills do around the scanline fill: the echo colour, a new stack,
// the target's pen, the indeterminate bar, and the beep when the stack runs
// full, a picture or the window is missing, or the stack cannot be had; the
// bar is hidden and the stack emptied in every case. Any other failure goes
// on to the caller.
template <typename Tests>
void RunFill(int x, int y, platform::Graphics& gPict, platform::Graphics& target, QRgb colour,
             QRgb echoColour, int capacity, auto makeTests)
{
    MainWindowServices& mw = MW();
    DocumentServices& doc = Doc();
    platform::Graphics canvas = mw.CnvG();
    canvas.setForeColor(echoColour);
    Pile = std::make_unique<TPile>();
    target.setForeColor(colour);
    target.setPenSize(1, 1);
    platform::ProgressDisplay& bar = mw.PBMask();
    bar.setVisible(true);
    bar.setMaximum(0);
    bar.refresh();
    // However the fill ends, the bar goes and the stack is emptied.
    const auto tidy = qScopeGuard([&] {
        bar.setVisible(false);
        bar.refresh();
        Pile->x = {};
        Pile->y = {};
        mw.CanvasSurfaceChanged();
    });

    bool complete = false;
    try {
        const Rows pict(gPict.image());
        const Rows rows(target.image());
        const Rows echo(canvas.image());
        const int w = std::min(pict.width(), rows.width());
        const int h = std::min(pict.height(), rows.height());
        // The seed is a canvas point; a point off the picture fills nothing.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            complete = true;
        } else {
            const Tests tests = makeTests(pict, rows);
            SeedFill<Tests> fill(tests, rows, colour, echo, echoColour, w, h);
            complete = fill.run(*Pile, capacity, x, y);
        }
    } catch (const platform::NilObjectException&) {
        complete = false;
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    if (!complete)
        doc.Beep();
}

} // namespace

void FloodFill(int x, int y, platform::Graphics& gPict, platform::Graphics& gMask)
{
    const MainWindowServices& mw = MW();
    const QRgb echo = mw.BgkTransparentOn ? kWhite : mw.BgkColor;
    RunFill<FloodTests>(x, y, gPict, gMask, kWhite, echo, kFloodCapacity,
                        [](const Rows& pict, const Rows& mask) { return FloodTests{pict, mask}; });
}

void ColorFill(int x, int y, platform::Graphics& gPict, QRgb c)
{
    c &= 0xFFFFFFu;
    if ((gPict.pixel(x, y) & 0xFFFFFFu) == c)
        return;
    RunFill<ColorTests>(x, y, gPict, gPict, c, c, kColorCapacity,
                        [c](const Rows& pict, const Rows&) { return ColorTests{pict, c}; });
}

} // namespace OpenSaveSharePict
