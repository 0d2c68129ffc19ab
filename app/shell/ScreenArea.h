#pragma once

#include <QRect>

// The screen as the main window's content sees it: the first screen's
// available area less the height of the window's own menu bar, which sits
// above the content.
namespace ScreenArea {

QRect Available(int menuBarHeight);

} // namespace ScreenArea
