#pragma once

class QWidget;

namespace platform {

// A window whose title is empty shows no title. Qt's X11 layer hands the
// window system the application's name in place of an empty title (the
// _NET_WM_NAME that window managers show), so a box meant to show its text
// alone would read "tamblorin" in its title bar. This clears the name that
// the window system shows, once the window exists and after every change of
// its title, for as long as the title stays empty; a window given a title
// keeps Qt's. Elsewhere than on X11 it changes nothing.
void KeepEmptyTitleEmpty(QWidget* window);

} // namespace platform
