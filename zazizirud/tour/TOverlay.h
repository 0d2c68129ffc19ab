#pragma once

#include "platform/widgets/OverlayWindow.h"

#include <QPointer>

class TIndicatorsOverLay;

// The overlay window of a help bubble; a click on it hides its bubble.
class TOverlay : public platform::OverlayWindow {
    Q_OBJECT
public:
    using platform::OverlayWindow::OverlayWindow;

    // The bubble that made this window; a back reference that keeps nothing alive.
    QPointer<TIndicatorsOverLay> Owner;

protected:
    bool Event_MouseDown(int x, int y) override;
};
