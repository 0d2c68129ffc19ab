#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

// What the effect dialogs read of the main window at each activation. The main
// window registers its view when it opens; the dialogs never include it.
namespace EffectsHost {

struct MainWindowView {
    QRect content;          // the main window's content: screen position and size
    QSize canvas;           // its canvas
    QString quickHelpTag;   // the help tag of its quick-help button
};

// An empty function puts the stand-in back: a window of the main window's
// design size centred on the primary screen with a canvas of OpenSaveSharePict::CanvasSize and the
// quick-help button's own help tag.
void SetMainWindowView(std::function<MainWindowView()> view);
MainWindowView MainWindow();

} // namespace EffectsHost
