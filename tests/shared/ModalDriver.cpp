#include "ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace {

// Closes a modal window the way its user could, so that exec() returns. A
// dialog hidden before its loop ran is shown again first: only hiding a
// visible dialog ends its loop.
void CloseModal(QWidget* window)
{
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        window->close();
        return;
    }
    if (!dialog->isVisible())
        dialog->show();
    dialog->reject();
    if (dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

void Fail(const QString& message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Any modal window but the one active now.
ModalDriver::Accepts NotTheActiveOne()
{
    return [before = QPointer<QWidget>(QApplication::activeModalWidget())](QWidget* modal) {
        return modal != before;
    };
}

QString Named(const QWidget* window)
{
    const QString name = window->objectName().isEmpty() ? QString::fromUtf8(window->metaObject()->className())
                                                        : window->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, window->windowTitle());
}

} // namespace

ModalDriver::ModalDriver(Accepts accepts, Act act)
    : accepts_(std::move(accepts)), act_(std::move(act))
{
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ModalDriver::OnAboutToBlock);
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this, &ModalDriver::OnWatchdog);
    watchdog_.start(kWatchdogMs);
}

ModalDriver::ModalDriver(Act act)
    : ModalDriver(NotTheActiveOne(), std::move(act))
{
}

ModalDriver::ModalDriver(QWidget& window, Act act)
    : ModalDriver([&window](QWidget* modal) { return modal == &window; }, std::move(act))
{
    target_ = &window;
}

ModalDriver::~ModalDriver() = default;

QWidget* ModalDriver::Candidate() const
{
    // A window known beforehand is found even when it hid itself too early.
    if (target_)
        return target_;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && accepts_(modal) ? modal : nullptr;
}

bool ModalDriver::WaitsForInput(QWidget* window) const
{
    // Called when a loop is about to block: only exec() makes a loop that
    // blocks, never show() nor a yield point. The window is on screen, active
    // and the innermost modal one, so that loop is its own.
    return window && window->isVisible() && window->isActiveWindow() && QApplication::activeModalWidget() == window;
}

void ModalDriver::OnAboutToBlock()
{
    if (state_ != State::Waiting || !WaitsForInput(Candidate()))
        return;
    state_ = State::Acting;
    // What the window posted for its loop (its activation's work) runs first.
    QCoreApplication::processEvents();
    QWidget* window = Candidate();
    if (WaitsForInput(window)) {
        answeredWindow_ = window;
        act_(window);
        state_ = State::Answered;
        watchdog_.start(kWatchdogMs);
    } else {
        state_ = State::Waiting;
    }
    // The loop is about to block. Events run here may have asked it to end
    // (the answer closed the window), and their wake-up was taken by the
    // nested event processing: wake it again, or it would wait for ever.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void ModalDriver::OnWatchdog()
{
    if (state_ == State::Answered) {
        if (!answeredWindow_ || !answeredWindow_->isVisible())
            return;
        timedOut_ = true;
        Fail(QStringLiteral("%1 still open %2 ms after it was answered").arg(Named(answeredWindow_)).arg(kWatchdogMs));
        CloseModal(answeredWindow_);
        return;
    }
    QWidget* window = Candidate();
    if (!window)
        return; // nothing modal came: the test itself tells whether one should have
    timedOut_ = true;
    state_ = State::Answered;
    Fail(QStringLiteral("%1 did not wait for input within %2 ms").arg(Named(window)).arg(kWatchdogMs));
    CloseModal(window);
}

std::unique_ptr<ModalDriver> WhenModalAppears(ModalDriver::Act act)
{
    return std::make_unique<ModalDriver>(std::move(act));
}

std::unique_ptr<ModalDriver> ClickWhenModalAppears(const QString& text, QString* seenText)
{
    return WhenModalAppears([text, seenText](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        if (seenText)
            *seenText = QStringLiteral("no button ") + text;
        CloseModal(modal);
    });
}

bool RunModal(QWidget& window, const std::function<void()>& show, const std::function<void()>& user)
{
    bool ended = true;
    ModalDriver driver(window, [&](QWidget*) {
        user();
        QCoreApplication::processEvents();
        if (window.isVisible()) {
            ended = false;
            QTest::keyClick(&window, Qt::Key_Escape);
        }
    });
    show();
    return ended && driver.answered() && !driver.timedOut();
}
