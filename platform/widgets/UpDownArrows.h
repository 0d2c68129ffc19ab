#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace platform {

// The framework's little up and down arrows: the upper half raises Up, the lower
// half Down, once at the press and again and again while the button is held on
// that half, after a first delay, as the system's arrows repeat. Moving off the
// half pauses the repeat until the pointer comes back. Never takes the focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    std::function<void(UpDownArrows&)> Up;
    std::function<void(UpDownArrows&)> Down;

    // Delay before the first repeat and the period of the repeats, in ms.
    void setRepeatTiming(int delayMs, int intervalMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Half { None, Upper, Lower };
    Half halfAt(const QPoint& p) const;
    void fire();
    void stop();

    Half pressed_ = Half::None;
    bool onPressedHalf_ = false;
    QTimer repeat_;
    int delayMs_ = 300;
    int intervalMs_ = 70;
};

} // namespace platform
