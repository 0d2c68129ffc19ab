#include "WhenDrawn.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Waits on the window's exposure, then hands over to the loop: the paint
// comes while the exposure is handled, after this filter has seen it.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then))
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, window_, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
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
