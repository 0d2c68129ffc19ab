#pragma once

#include "platform/core/OpenWork.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QDialog;
class QKeyEvent;
class QWidget;

namespace platform {

// The window's side of an open's wait. The event loop runs, so the windows
// repaint and timers go on, while the user's input to every window but the
// wait window is dropped, never queued for later. After kShowDelayMs a small
// modal window shows the file's name, a busy bar and Cancel; Cancel, Escape
// or its close box end the wait at once. A close of the main window, or the
// quit command, cancels the open and is then carried out as usual.
class OpenWaitWindow : public QObject, public OpenWaiter {
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 500;

    // mainWindow gives the window the open belongs to (or nullptr).
    explicit OpenWaitWindow(std::function<QWidget*()> mainWindow);
    ~OpenWaitWindow() override;

    // Registers a waiter for the program's lifetime.
    static void Install(std::function<QWidget*()> mainWindow);

    void Wait(const QString& fileName, OpenCancel& cancel, QEventLoop& loop) override;

    // Tests that act on the main window during a wait keep the wait window
    // away for that long; 0 puts back kShowDelayMs.
    static void SetShowDelayForTests(int milliseconds);
    // Whether a wait is going on.
    static bool Waiting();

    // The wait window while it is shown (tests find it here as well as by
    // its object name, "OpenWait").
    static QDialog* Shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWaitWindow(QObject* watched) const;
    bool IsMainWindow(QObject* watched) const;
    bool IsQuitKey(const QKeyEvent& key) const;
    QAction* QuitAction() const;
    // Ends the wait as Cancel does; then, once the open has returned, replay.
    void CancelThen(std::function<void()> replay);
    void Cancel();
    void CloseMainWindow();

    std::function<QWidget*()> mainWindow_;
    QPointer<QWidget> owner_;
    QPointer<QDialog> dialog_;
    OpenCancel* cancel_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::function<void()> afterWait_;
};

} // namespace platform
