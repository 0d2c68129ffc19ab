#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QMenuBar;

// What the application object needs of the main window; the editing window
// implements it.
// Geometry is the content's: the fixed-size area under the menu bar, in
// global screen coordinates.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Makes the window visible.
    virtual void Show() = 0;
    // Left, top, width and height of the content.
    virtual QRect ContentGeometry() const = 0;
    // Moves the window so that its content's top-left corner lands at (left, top).
    virtual void MoveContentTo(int left, int top) = 0;
    virtual void SetTitle(const QString& title) = 0;
    // The side of the square canvas chosen when the window opened: 512, or
    // less when the screen is too low for the window.
    virtual int CanvasSize() const = 0;
    // Takes the application's menu bar (the window owns it from then on).
    virtual void SetMenuBar(QMenuBar* bar) = 0;
    // Makes it the focused window.
    virtual void SetFocus() = 0;
    // Runs then from the event loop once the shown window is drawn on the screen.
    virtual void WhenDrawn(std::function<void()> then) = 0;
};
