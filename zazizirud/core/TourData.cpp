/*
 * Fills in the default look of a tour and starts a tour through one process-wide function that
 * another module installs, so the step list needs no knowledge of the player.
 */
#include "TourData.h"

#include "platform/core/NilObjectException.h"

namespace {

std::function<void()>& launcher()
{
    static std::function<void()> function;
    return function;
}

} // namespace

void TIndicatorsParameters::Init(QWidget* window, const TFont& font)
{
    *this = TIndicatorsParameters();
    TextFont = font;
    TextColorOn = 0xFF0000;
    TextColorOff = 0x000000;
    BlinkDuration = 1.0;
    TextBackgroundColor = 0xE2E2E2;
    ParentWindow = window;
    DecoColor = 0x999999;
    TailleTexte = 300;
    Margin = 10;
    Justify = 3;
    ArrowColor = 0x000000;
    CornerRadius = 3;
    WithArrow = true;
}

void THelpIndicatorLIst::Launch()
{
    // Calling an empty std::function would raise std::bad_function_call instead of the documented
    // exception.
    if (!launcher())
        throw platform::NilObjectException("no quick-help tour prepared");
    launcher()();
}

void THelpIndicatorLIst::SetLauncher(std::function<void()> function)
{
    launcher() = std::move(function);
}
