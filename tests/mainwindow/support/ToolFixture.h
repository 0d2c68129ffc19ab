#pragma once

#include "mainwindow/MW.h"
#include "shared/ModalDriver.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// What the tests of the picker, the drawing tools and the swatches add to the
// window fixture: a picture opened and cropped, the pointer crossing the
// canvas's edge, presses on other controls, modal dialogs answered, and the
// system beep counted.
namespace tools {

// A picture of the canvas's size written, opened and its crop validated (at
// scale 1, so canvas and picture pixels are the same).
MW& EditPicture(QTemporaryDir& dir, const QImage& picture);
// The three-colour picture: left half red 0xFF0000, top right 0xFA0000,
// bottom right 0xF00000.
QImage ThreeReds(int side = 512);

void Enter(QWidget* control);
void Leave(QWidget* control);
// A press on a control that takes presses itself (a canvas or swatch), left
// or contextual (right) button, followed by the release.
void PressOn(QWidget* control, int x, int y, Qt::MouseButton button = Qt::LeftButton);
void HoverOn(QWidget* control, int x, int y);

// Runs `answer` on the next modal dialog of type T once it waits for input; a
// dialog left open is rejected so the test goes on. Keep the result alive
// until the code that shows the dialog has returned.
template <class T>
[[nodiscard]] std::unique_ptr<ModalDriver> AnswerNextModal(std::function<void(T&)> answer);

// Answers a file or folder dialog with path as a user types it: the file
// system model, still loading, cannot move the choice elsewhere.
void ChooseInFileDialog(QFileDialog& chooser, const QString& path);

// The canvas background chosen with the background swatch: the colour picked
// in the system colour dialog, or, with none, the dialog cancelled, which
// brings the checkerboard back.
void ChooseBackground(MW& w, std::optional<QRgb> colour);

// True when a move of the pointer to (x, y) draws the picker's or the tool's
// overlay there: the canvas, repainted from its backdrop, no longer shows it
// alone around that point.
bool OverlayFollowsPointer(MW& w, int x, int y);

// The colour in which the drawing tool, oval, echoes under the pointer at
// (x, y): the tool switched on for one look and off again.
QRgb ToolEchoColour(MW& w, int x, int y);

// The pixel of the working mask and of the working picture (RGB).
QRgb MaskPixel(int x, int y);
QRgb PicturePixel(int x, int y);

// The number of system beeps since the fixture started.
int Beeps();

} // namespace tools

template <class T>
std::unique_ptr<ModalDriver> tools::AnswerNextModal(std::function<void(T&)> answer)
{
    return std::make_unique<ModalDriver>([](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; },
                                         [answer](QWidget* modal) {
                                             auto* dialog = qobject_cast<T*>(modal);
                                             answer(*dialog);
                                             if (dialog->isVisible())
                                                 dialog->reject();
                                         });
}
