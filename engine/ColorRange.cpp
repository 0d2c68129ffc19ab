// The colour range around the picked colour, its tests and the canvas clamps.
#include "engine/OpenSaveSharePict.h"

#include "engine/MainWindowServices.h"
#include "platform/core/Truncate.h"

#include <algorithm>

namespace OpenSaveSharePict {

void SetTolerance()
{
    // Until a colour range exists, the limits and both swatches stay as they are.
    if (!ColorsToMaskInited)
        return;
    MainWindowServices& mw = MW();
    // Tolerance is a percentage of the channel span: 20 gives t = 51, so a reference red of 230
    // yields 179 to 255, the upper end cut from 281.
    const int t = platform::Int((Tolerance * 255) / 100.0);
    ToleranceRed = ToleranceGreen = ToleranceBlue = t;
    const QRgb reference = mw.RPickerColor();
    const int r = qRed(reference), g = qGreen(reference), b = qBlue(reference);
    RedMin = std::max(r - t, 0);
    RedMax = std::min(r + t, 255);
    GreenMin = std::max(g - t, 0);
    GreenMax = std::min(g + t, 255);
    BlueMin = std::max(b - t, 0);
    BlueMax = std::min(b + t, 255);

    mw.SetRPickerMinColor(qRgb(RedMin, GreenMin, BlueMin));
    ControlStates shown;
    shown[Control::RPickerMin].visible = Setting::On;
    mw.ApplyControls(shown);
    mw.SetRPickerMaxColor(qRgb(RedMax, GreenMax, BlueMax));
    // The table is emptied so that the second call leaves the RPickerMin row alone.
    shown = ControlStates{};
    shown[Control::RPickerMax].visible = Setting::On;
    mw.ApplyControls(shown);
}

void CheckXmin(int& v)
{
    if (v < 0)
        v = 0;
}

void CheckXmax(int& v)
{
    // Columns count from 0: on a canvas 512 wide, 512 becomes 511.
    const int last = MW().CanvasWidth() - 1;
    if (last < v)
        v = last;
}

void CheckYmin(int& v)
{
    if (v < 0)
        v = 0;
}

void CheckYMax(int& v)
{
    const int last = MW().CanvasHeight() - 1;
    if (last < v)
        v = last;
}

} // namespace OpenSaveSharePict
