#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs then from the event loop once the shown window has been drawn on the
// screen: after its first exposure, whose paint Qt makes as it handles it; at
// the next turn of the loop when it is already on the screen or not shown; a
// second after the call when the screen does not show it (minimised).
void WhenDrawn(QWidget* window, std::function<void()> then);

} // namespace platform
