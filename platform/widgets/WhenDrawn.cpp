#include "WhenDrawn.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

namespace {

// A window the screen does not show (minimised, on another desktop) is
// waited for no longer than this.
constexpr int kLongestWaitMs = 1000;

// Waits on the window's exposure, then hands over to the loop: the paint
// comes while the exposure is handled, after this filter has seen it.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then))
    {
        window->windowHandle()->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { HandOver(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed())
            HandOver();
        return false;
    }

private:
    void HandOver()
    {
        if (!then_)
            return;
        window_->windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, window_, std::exchange(then_, nullptr));
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> then_;
};

} // namespace

void WhenDrawn(QWidget* window, std::function<void()> then)
{
    const QWindow* handle = window->windowHandle();
    if (handle && !handle->isExposed())
        new ExposureWatch(window, std::move(then));
    else
        QTimer::singleShot(0, window, std::move(then));
}

} // namespace platform
