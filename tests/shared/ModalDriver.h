#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The one way tests answer modal windows. A driver acts on its window only
// once the window's own event loop waits for input: the window is shown,
// active, the innermost modal window, and the loop that exec() opened is
// about to block (exec() only: a window shown with open() is never answered). Work the window posted when it was shown runs first. So an
// answer can never come from inside show() (a yield point there runs timers),
// where closing the window would leave exec() waiting for ever.
//
// A watchdog closes the window and fails the test when the window does not
// wait for input in time, or is still open that long after the answer.
// A driver answers once; it is disarmed when it goes out of scope.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    using Act = std::function<void(QWidget* modal)>;
    using Accepts = std::function<bool(QWidget* modal)>;

    static constexpr int kWatchdogMs = 20000;

    // Answers the next modal window that was not already the active one.
    explicit ModalDriver(Act act);
    // Answers `window`, once it is shown modally.
    ModalDriver(QWidget& window, Act act);
    // Answers the first modal window that accepts takes (a window the code
    // under test makes, over another modal one).
    ModalDriver(Accepts accepts, Act act);
    ~ModalDriver() override;

    // Whether act ran; whether the watchdog had to close the window.
    bool answered() const { return state_ == State::Answered; }
    bool timedOut() const { return timedOut_; }

private:
    enum class State { Waiting, Acting, Answered };

    QWidget* Candidate() const;
    bool WaitsForInput(QWidget* window) const;
    void OnAboutToBlock();
    void OnWatchdog();

    Accepts accepts_;
    QPointer<QWidget> target_;
    QPointer<QWidget> answeredWindow_;
    Act act_;
    State state_ = State::Waiting;
    bool timedOut_ = false;
    QTimer watchdog_;
};

// Runs act on the next modal window once it waits for input. Keep the
// result alive until the code that shows the window has returned.
[[nodiscard]] std::unique_ptr<ModalDriver> WhenModalAppears(ModalDriver::Act act);

// Clicks the button captioned text of the next modal window. Without such a
// button the window is closed and seenText (if given) tells so.
[[nodiscard]] std::unique_ptr<ModalDriver> ClickWhenModalAppears(const QString& text,
                                                                 QString* seenText = nullptr);

// Runs show, which shows `window` modally and returns once it is hidden, and
// user on the window once it waits for input. Returns false when the window
// was still open after user (it is then cancelled with Escape) or when the
// watchdog had to close it.
bool RunModal(QWidget& window, const std::function<void()>& show, const std::function<void()>& user);
