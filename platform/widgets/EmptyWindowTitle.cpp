#include "EmptyWindowTitle.h"
#include "XcbAtom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

namespace platform {
namespace {

const QString kKeeperName = QStringLiteral("EmptyTitleKeeper");

// Both names empty: the one of the extended window-manager hints, which Qt
// filled with the application's name, and the plain one as well.
void ClearWindowSystemName(xcb_connection_t* connection, xcb_window_t window)
{
    static const xcb_atom_t netWmName = InternXcbAtom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8String = InternXcbAtom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmName, utf8String, 8, 0,
                            nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}

class EmptyTitleKeeper : public QObject {
public:
    EmptyTitleKeeper(QWidget* window, xcb_connection_t* connection)
        : QObject(window), window_(window), connection_(connection)
    {
        setObjectName(kKeeperName);
        window->installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt writes the name when it makes the native window and when the
        // title is set; the show comes before the window is mapped.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
        case QEvent::WindowTitleChange:
            if (watched == window_)
                Apply();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Apply()
    {
        if (window_->isWindow() && window_->windowTitle().isEmpty()
            && window_->testAttribute(Qt::WA_WState_Created))
            ClearWindowSystemName(connection_, static_cast<xcb_window_t>(window_->winId()));
    }

    QWidget* window_;
    xcb_connection_t* connection_;
};

} // namespace

void KeepEmptyTitleEmpty(QWidget* window)
{
    // Found by name: the keeper has no meta-object of its own to be found by.
    if (!window || window->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly))
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    new EmptyTitleKeeper(window, x11->connection());
}

} // namespace platform
