/*
 * Sets up the program for a test, opens the real main window and drives it with synthetic Qt
 * events sent straight to the widgets. StartProgram comes first, then OpenWindow, which replaces
 * the previous window; the other helpers act on the reference it returns. Message boxes never wait
 * for a user: the installed handler stores each request in one static list, which TakeMessages
 * empties. Checks read the rendered canvas, the widgets' state or the services the engine uses.
 */
#include "MWFixture.h"

#include "appstate/InterfacePictures.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/Canvas.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace fixture {
namespace {

QList<platform::MessageBoxRequest>& messages()
{
    static QList<platform::MessageBoxRequest> list;
    return list;
}

// `button` is the one that caused the event and `held` the buttons down after it, so a release
// passes the left button with none held, and a drag none with left held.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Must run before the first window is opened, so that the folder, pictures and texts are in place
// when it is built.
void StartProgram(QTemporaryDir& dir)
{
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& request) {
        messages() << request;
        return platform::MessageBoxDefaultResult(request.flags);
    });
}

QList<platform::MessageBoxRequest> TakeMessages()
{
    return std::exchange(messages(), {});
}

MW& OpenWindow(int availableHeight)
{
    // The old window goes first, so Instance() builds a new one that finds the height source
    // already set.
    CloseWindow();
    MW::SetAvailableHeightSource([availableHeight] { return availableHeight; });
    MW& window = MW::Instance();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("main window not exposed");
    return window;
}

void CloseWindow()
{
    // Ends every reference OpenWindow gave out; with no window the delete does nothing.
    delete MW::Existing();
    QCoreApplication::processEvents();
}

QString WritePicture(const QTemporaryDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QImage Halves(int width, int height, QRgb left, QRgb right)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division: a width of 512 gives columns 0 to 255 the left colour, a width of 5
        // only columns 0 and 1.
        for (int x = 0; x < width; ++x)
            line[x] = (x < width / 2 ? left : right) | 0xFF000000u;
    }
    return image;
}

QImage CanvasShot(MW& window)
{
    return Find(window, "CCnvs")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb CanvasPixel(MW& window, int x, int y)
{
    // Each call renders the whole canvas; take one CanvasShot to read many pixels.
    return CanvasShot(window).pixel(x, y) & 0xFFFFFFu;
}

QRgb Checkerboard(int x, int y)
{
    return TransparentCanvasSizex512()->image().pixel(x, y) & 0xFFFFFFu;
}

void Hover(MW& window, int x, int y)
{
    SendMouse(Find(window, "CCnvs"), QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::NoButton);
}

void Press(MW& window, int x, int y)
{
    SendMouse(Find(window, "CCnvs"), QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton);
}

void DragTo(MW& window, int x, int y)
{
    SendMouse(Find(window, "CCnvs"), QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::LeftButton);
}

void Release(MW& window, int x, int y)
{
    SendMouse(Find(window, "CCnvs"), QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton);
}

void Drop(MW& window, const QList<QUrl>& files)
{
    QMimeData data;
    data.setUrls(files);
    const QPoint at = window.rect().center();
    // The window takes the drop only when it accepted the drag on entering.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&window, &leave);
        return;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

MainWindowServices& EngineView()
{
    return OpenSaveSharePict::MW();
}

bool FastStepShown(MW& window)
{
    for (const char* label : {"LabelSizeX", "LabelSizeY"})
        if ((Find(window, label)->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu) != 0xFF0000u)
            return false;
    return true;
}

QStringList ShownControls(MW& window)
{
    QStringList names;
    // Direct children only. isHidden() tells a control's own state, so the result does not depend
    // on whether its parents are visible.
    for (QObject* child : Find(window, "MWContent")->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isHidden())
            names << control->objectName();
    return names;
}

void OpenForCrop(MW& window, const QString& path)
{
    // Leaves the window in the crop phase; the caller still has to validate the crop.
    OpenSaveSharePict::Init();
    OpenSaveSharePict::ShowAndCrop(QFileInfo(path));
    QCoreApplication::processEvents();
}

} // namespace fixture
