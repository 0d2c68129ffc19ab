/*
 * Builds on the window fixture to reach the editing phase and to exercise the picker, tools and
 * swatches. EditPicture gives the window the other helpers work on; they send enter, leave and
 * mouse events, answer modal dialogs, or read pixels from the engine's shared picture and mask.
 * The beep count is static and lasts across windows.
 */
#include "ToolFixture.h"

#include "MWFixture.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/SystemBeep.h"

#include "platform/widgets/Canvas.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <utility>

namespace tools {
namespace {

int& beeps()
{
    static int count = 0;
    return count;
}

void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

MW& EditPicture(QTemporaryDir& dir, const QImage& picture)
{
    // Numbers the files edit1.png, edit2.png and so on, so no call overwrites an earlier picture.
    static int files = 0;
    platform::SetBeepHandler([] { ++beeps(); });
    MW& w = fixture::OpenWindow();
    const QString path = fixture::WritePicture(dir, QStringLiteral("edit%1.png").arg(++files), picture);
    fixture::OpenForCrop(w, path);
    QTest::keyClick(&w, Qt::Key_Return);
    // Drops the messages of opening and cropping, so a test sees only its own.
    fixture::TakeMessages();
    return w;
}

QImage ThreeReds(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = 0xFF000000u
                | (x < side / 2 ? 0xFF0000u : y < side / 2 ? 0xFA0000u : 0xF00000u);
    }
    return image;
}

void Enter(QWidget* control)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(control->mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(control, &event);
}

void Leave(QWidget* control)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(control, &event);
}

void PressOn(QWidget* control, int x, int y, Qt::MouseButton button)
{
    Send(control, QEvent::MouseButtonPress, {x, y}, button, button);
    Send(control, QEvent::MouseButtonRelease, {x, y}, button, Qt::NoButton);
}

void HoverOn(QWidget* control, int x, int y)
{
    Send(control, QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::NoButton);
}

void ChooseInFileDialog(QFileDialog& chooser, const QString& path)
{
    auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // accept() is protected in QFileDialog, so it is called through the meta-object.
    QMetaObject::invokeMethod(&chooser, "accept");
}

void ChooseBackground(MW& w, std::optional<QRgb> colour)
{
    // Must be in place before the press, which opens the dialog, and stay alive until the press
    // returns.
    const auto answer = AnswerNextModal<QColorDialog>([colour](QColorDialog& d) {
        if (colour) {
            d.setCurrentColor(QColor(*colour));
            d.accept();
        } else {
            d.reject();
        }
    });
    PressOn(fixture::Find(w, "CBgk"), 5, 5);
}

bool OverlayFollowsPointer(MW& w, int x, int y)
{
    auto* canvas = fixture::Find<platform::Canvas>(w, "CCnvs");
    // Clears any earlier overlay, so a difference found below comes from this move.
    canvas->repaintFromBackdrop();
    fixture::Hover(w, x, y);
    const QImage shown = fixture::CanvasShot(w);
    const QImage backdrop = canvas->backdrop()->image();
    // 30 pixels each way, clipped to the canvas: at (5, 5) it covers 0 to 35 on both axes.
    const QRect around = QRect(x - 30, y - 30, 61, 61).intersected(shown.rect());
    for (int v = around.top(); v <= around.bottom(); ++v)
        for (int u = around.left(); u <= around.right(); ++u)
            if ((shown.pixel(u, v) & 0xFFFFFFu) != (backdrop.pixel(u, v) & 0xFFFFFFu))
                return true;
    return false;
}

QRgb ToolEchoColour(MW& w, int x, int y)
{
    // Shape 1 is the oval; the caller's shape is put back at the end. The tool must be off on
    // entry, as the same button click switches it on and then off.
    const int shape = std::exchange(OpenSaveSharePict::ModeShape, 1);
    QWidget* work = fixture::Find(w, "BBWork");
    QWidget* canvas = fixture::Find(w, "CCnvs");
    QTest::mouseClick(work, Qt::LeftButton);
    Enter(canvas);
    fixture::Hover(w, x, y);
    const QRgb echo = fixture::CanvasPixel(w, x, y);
    QTest::mouseClick(work, Qt::LeftButton);
    Leave(canvas);
    OpenSaveSharePict::ModeShape = shape;
    return echo;
}

QRgb MaskPixel(int x, int y)
{
    return OpenSaveSharePict::CurrentMask->image().pixel(x, y) & 0xFFFFFFu;
}

QRgb PicturePixel(int x, int y)
{
    return OpenSaveSharePict::CurrentPicture->image().pixel(x, y) & 0xFFFFFFu;
}

int Beeps()
{
    // A running total that is not reset: compare the values before and after an action.
    return beeps();
}

} // namespace tools
