#pragma once

// The visit of the pixels of the tool shape around a centre point, clamped to
// the canvas, with its progress on the main window's bar and its yields.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/Truncate.h"
#include "platform/core/YieldPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace OpenSaveSharePict::detail {

// Action: row(y) before the pixels of row y, pixel(x) for each visited pixel,
// and optionally progressed() after each progress update.
// The pictures the action touches are clipWidth x clipHeight or larger; the
// walk never leaves them, even when they are smaller than the canvas.
template <class Action>
void WalkToolShape(int cx, int cy, int w, int h, int clipWidth, int clipHeight, Action& action)
{
    platform::ProgressDisplay& bar = MW().PBMask();
    bar.setVisible(true);
    bar.setValue(0);
    bar.setMaximum(100);
    const int maximum = bar.maximum();
    const int step = maximum > 0
        ? platform::Int(static_cast<double>(std::int64_t(w) * h) / maximum) : 0;

    int xmin = platform::Int(cx - w / 2.0);
    CheckXmin(xmin);
    int xmax = platform::Int(cx + w / 2.0);
    CheckXmax(xmax);
    int ymin = platform::Int(cy - h / 2.0);
    CheckYmin(ymin);
    int ymax = platform::Int(cy + h / 2.0);
    CheckYMax(ymax);
    ymax = std::min(ymax, clipHeight - 1);

    int counter = 0;
    int untilUpdate = step;
    const auto visitRow = [&](int y, int from, int to) {
        to = std::min(to, clipWidth - 1);
        action.row(y);
        for (int x = to; x >= from; --x) {
            ++counter;
            if (step > 0 && --untilUpdate == 0) {
                untilUpdate = step;
                bar.setValue(platform::Int(static_cast<double>(counter) / step));
                bar.refresh();
                if constexpr (requires { action.progressed(); })
                    action.progressed();
            }
            action.pixel(x);
            platform::YieldPoint();
        }
        platform::YieldPoint();
    };

    if (ModeShape == 2) {
        for (int y = ymax; y >= ymin; --y)
            visitRow(y, xmin, xmax);
    } else if (ModeShape == 0 || ModeShape == 1) {
        const double halfX = ToolSizeX / 2.0, halfY = ToolSizeY / 2.0;
        for (int y = ymax; y >= ymin; --y) {
            // s = sin(a); the row's half-width is halfX * cos(asin(s)). A row
            // beyond the ellipse (|s| > 1, possible for odd heights) holds no pixel.
            const double s = (y - cy) / halfY;
            if (!(std::fabs(s) <= 1.0)) {
                platform::YieldPoint();
                continue;
            }
            const double half = halfX * std::sqrt(1.0 - s * s);
            int rowMax = platform::Int(cx + half);
            CheckXmax(rowMax);
            int rowMin = platform::Int(cx - half);
            CheckXmin(rowMin);
            visitRow(y, rowMin, rowMax);
        }
    }
    bar.setVisible(false);
}

inline QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
inline const QRgb* ConstRow(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

constexpr QRgb kOpaqueWhite = 0xFFFFFFFFu;
constexpr QRgb kOpaqueBlack = 0xFF000000u;
inline bool IsWhite(QRgb c) { return (c & 0x00FFFFFFu) == 0x00FFFFFFu; }
inline bool IsBlack(QRgb c) { return (c & 0x00FFFFFFu) == 0; }

} // namespace OpenSaveSharePict::detail
