#pragma once

#include "mainwindow/MW.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class MainWindowServices;
namespace platform { struct MessageBoxRequest; }

// Drives the real main window headless: its own temporary folder (where the
// undo folder goes), the built interface pictures, English texts and a
// message-box handler that records the questions and answers their default.
namespace fixture {

void StartProgram(QTemporaryDir& dir);
// The message boxes shown since the last call.
QList<platform::MessageBoxRequest> TakeMessages();

// A new window, opened as if the screen left that much height under the menu
// bar, shown and exposed.
MW& OpenWindow(int availableHeight = 900);
void CloseWindow();

// A control of the window by its name, as a user finds it by what it is; the
// test stops at once when the window holds no such control. "MWContent" is
// the widget the controls stand on.
template <class T = QWidget>
T* Find(const MW& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qFatal("the main window has no control %s", qPrintable(name));
    return control;
}

// The window as the engine sees it: the state it shares with the engine and
// the operations the engine calls.
MainWindowServices& EngineView();

// The size labels show the fast step of the tool-size arrows (in red).
bool FastStepShown(MW& window);

// A PNG written into the folder; its absolute path.
QString WritePicture(const QTemporaryDir& dir, const QString& name, const QImage& image);
// A picture of two colours, left and right halves.
QImage Halves(int width, int height, QRgb left, QRgb right);

// The canvas as it shows on the screen, and one of its pixels (opaque RGB).
QImage CanvasShot(MW& window);
QRgb CanvasPixel(MW& window, int x, int y);
// The checkerboard's pixel at (x, y).
QRgb Checkerboard(int x, int y);

// The pointer over the canvas: a move without a button, a press, a drag with
// the left button held, a release.
void Hover(MW& window, int x, int y);
void Press(MW& window, int x, int y);
void DragTo(MW& window, int x, int y);
void Release(MW& window, int x, int y);

// Files dragged from the file manager and dropped on the window.
void Drop(MW& window, const QList<QUrl>& files);

// The names of the controls not hidden, in creation order.
QStringList ShownControls(MW& window);

// Opens a picture file into the crop phase as the open button does.
void OpenForCrop(MW& window, const QString& path);

} // namespace fixture
