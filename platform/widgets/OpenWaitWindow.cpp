/*
 * Keeps the application's event loop running while a file opens, and lets user input through to
 * the wait window alone. Wait builds the dialog, starts the timer that shows it, installs the
 * event filters, runs the caller's loop and then undoes the setup. The dialog's rejection, a close
 * of the main window and the quit command all lead to Cancel, which signals the OpenCancel and
 * quits the loop. Close and quit also leave a callback in afterWait_, which is run later from the
 * event loop, when the filters are gone.
 */
#include "OpenWaitWindow.h"
#include "XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QtGui/qguiapplication_platform.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace platform {

namespace {

constexpr int kNameWidth = 360;

// Set when the timer in Wait fires, not when the dialog is made, so it stays null for an open that
// ends before the delay.
QDialog* shownDialog = nullptr;
bool waiting = false;
int showDelayForTests = 0;

// Close and Shortcut are left out on purpose: eventFilter deals with them before it asks here.
// Paint, timer and other events give false and go on as usual.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The window manager's request to close a window, which Qt drops for a
// window under a modal one: during a wait the main window's close box still
// cancels the open and then closes it.
class CloseBoxFilter : public QAbstractNativeEventFilter {
public:
    CloseBoxFilter(xcb_connection_t* connection, std::function<bool(quintptr window)> onClose)
        : protocols_(InternXcbAtom(connection, "WM_PROTOCOLS")),
          deleteWindow_(InternXcbAtom(connection, "WM_DELETE_WINDOW")),
          onClose_(std::move(onClose))
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as window managers do: 0xA1 & 0x7F
        // gives 0x21, the client message code.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // onClose_ stands last because it acts: it runs just for a genuine close request, and its
        // answer decides whether Qt still sees the message.
        return client->format == 32 && client->type == protocols_ && protocols_ != XCB_ATOM_NONE
               && client->data.data32[0] == deleteWindow_ && onClose_(client->window);
    }

private:
    const xcb_atom_t protocols_, deleteWindow_;
    const std::function<bool(quintptr)> onClose_;
};

// Returns null when there is no X11 connection; the wait then relies on eventFilter alone. The
// caller owns the filter and must keep it alive while it is installed.
std::unique_ptr<CloseBoxFilter> MakeCloseBoxFilter(std::function<bool(quintptr window)> onClose)
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    auto filter = std::make_unique<CloseBoxFilter>(x11->connection(), std::move(onClose));
    qApp->installNativeEventFilter(filter.get());
    return filter;
}

// The file's name over a busy bar and Qt's own Cancel: no text of ours.
QDialog* MakeDialog(const QString& fileName, QWidget* owner)
{
    auto* dialog = new QDialog(owner);
    dialog->setObjectName(QStringLiteral("OpenWait"));
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(dialog);
    auto* name = new QLabel(dialog);
    name->setObjectName(QStringLiteral("OpenWaitName"));
    name->setTextFormat(Qt::PlainText);
    // Eliding in the middle keeps the start of the name and its extension readable within
    // kNameWidth pixels.
    name->setText(name->fontMetrics().elidedText(fileName, Qt::ElideMiddle, kNameWidth));
    name->setMinimumWidth(kNameWidth);
    layout->addWidget(name);
    auto* bar = new QProgressBar(dialog);
    bar->setObjectName(QStringLiteral("OpenWaitBusy"));
    // An empty range, 0 to 0, makes QProgressBar show a moving busy indicator instead of a
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    // Return must not cancel a wait by chance; only Cancel and Escape do.
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The size hint comes from the layout, so this has to follow the last addWidget.
    dialog->setFixedSize(dialog->sizeHint());
    return dialog;
}

} // namespace

OpenWaitWindow::OpenWaitWindow(std::function<QWidget*()> mainWindow)
    : mainWindow_(std::move(mainWindow))
{
}

OpenWaitWindow::~OpenWaitWindow() = default;

void OpenWaitWindow::Install(std::function<QWidget*()> mainWindow)
{
    // A repeated Install deletes the earlier waiter and registers a new one in its place.
    static OpenWaitWindow* waiter = nullptr;
    delete waiter;
    waiter = new OpenWaitWindow(std::move(mainWindow));
    SetOpenWaiter(waiter);
}

void OpenWaitWindow::SetShowDelayForTests(int milliseconds)
{
    showDelayForTests = milliseconds;
}

bool OpenWaitWindow::Waiting()
{
    return waiting;
}

QDialog* OpenWaitWindow::Shown()
{
    return shownDialog;
}

void OpenWaitWindow::Wait(const QString& fileName, OpenCancel& cancel, QEventLoop& loop)
{
    // Asked afresh at each wait, so the main window may be created or replaced after Install.
    owner_ = mainWindow_ ? mainWindow_() : nullptr;
    cancel_ = &cancel;
    loop_ = &loop;
    const std::unique_ptr<QDialog> dialog(MakeDialog(fileName, owner_));
    dialog_ = dialog.get();
    connect(dialog.get(), &QDialog::rejected, this, &OpenWaitWindow::Cancel);
    // A quick open ends before anything shows.
    QTimer showLater;
    // The timer is local and ends with this call, so the dialog cannot be shown after the wait.
    showLater.setSingleShot(true);
    connect(&showLater, &QTimer::timeout, dialog.get(), [&dialog] {
        shownDialog = dialog.get();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    showLater.start(showDelayForTests > 0 ? showDelayForTests : kShowDelayMs);
    qApp->installEventFilter(this);
    const std::unique_ptr<CloseBoxFilter> closeBox = MakeCloseBoxFilter([this](quintptr window) {
        // internalWinId() reads the existing handle, where winId() would create a native window. A
        // close request for another window is left to Qt.
        if (!owner_ || owner_->internalWinId() != WId(window))
            return false;
        CloseMainWindow();
        return true;
    });
    waiting = true;
    loop.exec();
    waiting = false;
    if (closeBox)
        qApp->removeNativeEventFilter(closeBox.get());
    qApp->removeEventFilter(this);
    shownDialog = nullptr;
    // Both pointers refer to the caller's objects, so they must not outlive the call; once null,
    // they also turn a late Cancel() into a no-op.
    cancel_ = nullptr;
    loop_ = nullptr;
    // The zero timer lets Wait return before the replay runs. The exchange empties afterWait_, so
    // the next wait does not repeat it.
    if (afterWait_)
        QTimer::singleShot(0, this, std::exchange(afterWait_, {}));
}

void OpenWaitWindow::Cancel()
{
    if (cancel_)
        cancel_->Cancel();
    if (loop_)
        loop_->quit();
}

// One replay is kept: if a close is followed by quit before the wait ends, the quit replaces it.
void OpenWaitWindow::CancelThen(std::function<void()> replay)
{
    afterWait_ = std::move(replay);
    Cancel();
}

void OpenWaitWindow::CloseMainWindow()
{
    // The capture copies the QPointer, so a window destroyed before the replay is simply skipped.
    CancelThen([window = owner_] {
        if (window)
            window->close();
    });
}

// Qt delivers input to the native QWindow first and then to the widget, and the application filter
// sees both. Both must be recognised, or the dialog's own Cancel button would get no clicks.
bool OpenWaitWindow::InWaitWindow(QObject* watched) const
{
    if (!dialog_)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == dialog_;
    return watched == dialog_->windowHandle();
}

bool OpenWaitWindow::IsMainWindow(QObject* watched) const
{
    return owner_ && (watched == owner_ || watched == owner_->windowHandle());
}

// Searches all descendants of the main window and takes the first action with the quit role.
QAction* OpenWaitWindow::QuitAction() const
{
    if (!owner_)
        return nullptr;
    for (QAction* action : owner_->findChildren<QAction*>())
        if (action->menuRole() == QAction::QuitRole)
            return action;
    return nullptr;
}

bool OpenWaitWindow::IsQuitKey(const QKeyEvent& key) const
{
    const QAction* quit = QuitAction();
    return quit && !quit->shortcut().isEmpty()
           && QKeySequence(key.keyCombination()).matches(quit->shortcut()) == QKeySequence::ExactMatch;
}

// Returning true drops the event. Close and Shortcut come first because IsUserInput does not cover
// them.
bool OpenWaitWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && IsMainWindow(watched)) {
        // The close is refused for now; the replayed one passes because this filter has been
        // removed by then.
        event->ignore();
        CloseMainWindow();
        return true;
    }
    // Other shortcuts are swallowed as well, so no other command can start during the open.
    if (type == QEvent::Shortcut) {
        // The quit command's shortcut while the main window is active.
        auto* action = qobject_cast<QAction*>(watched);
        if (action && action->menuRole() == QAction::QuitRole)
            CancelThen([action = QPointer<QAction>(action)] {
                if (action)
                    action->trigger();
            });
        return true;
    }
    // A mouse move over the main window gives true and is dropped; a paint event gives false and
    // passes.
    if (!IsUserInput(type) || !InWaitWindow(watched))
        return IsUserInput(type);
    // The quit command's shortcut while the wait window is active.
    if (type == QEvent::KeyPress && IsQuitKey(static_cast<QKeyEvent&>(*event))) {
        CancelThen([action = QPointer<QAction>(QuitAction())] {
            if (action)
                action->trigger();
        });
        return true;
    }
    return false;
}

} // namespace platform
