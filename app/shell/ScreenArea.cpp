/*
 * Takes the menu bar's height off the top of the primary screen's available area, or of an assumed
 * 1024 by 768 screen when there is none.
 */
#include "ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace ScreenArea {

QRect Available(int menuBarHeight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, menuBarHeight, 1024, 768 - menuBarHeight};
    return screen->availableGeometry().adjusted(0, menuBarHeight, 0, 0);
}

} // namespace ScreenArea
