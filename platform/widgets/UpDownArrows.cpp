/*
 * Turns a held left button into a series of Up or Down calls. A press records its half, starts the
 * timer and fires once; each timeout then fires again. Moving the pointer only switches
 * onPressedHalf_, which both fire() and the painting consult. Release, disabling and hiding all
 * end in stop(), which clears the state and leaves nothing pressed.
 */
#include "UpDownArrows.h"

#include "BevelStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

using bevel::kFace;
using bevel::kFacePressed;
using bevel::kLight;
using bevel::kShadow;
constexpr QRgb kArrow = 0xFFE0E0E0u;
constexpr QRgb kArrowDisabled = 0xFF6A6A6Au;

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    repeat_.setSingleShot(false);
    // The timer starts with the first delay, and each timeout sets the period for the next. With
    // the default timing a held button fires at about 0, 300, 370 and 440 ms.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(intervalMs_);
        fire();
    });
}

void UpDownArrows::setRepeatTiming(int delayMs, int intervalMs)
{
    // At least 1 ms, since a zero timer would fire at every turn of the event loop.
    delayMs_ = qMax(1, delayMs);
    intervalMs_ = qMax(1, intervalMs);
}

UpDownArrows::Half UpDownArrows::halfAt(const QPoint& p) const
{
    if (!rect().contains(p))
        return Half::None;
    // An odd height gives its spare row to the lower half: at height 15, rows 0 to 6 are upper and
    // 7 to 14 lower, the same split as paintEvent draws.
    return p.y() < height() / 2 ? Half::Upper : Half::Lower;
}

void UpDownArrows::fire()
{
    // Off the pressed half the timer keeps running and its ticks are dropped here, so a returning
    // pointer resumes at the next tick without a new first delay.
    if (!onPressedHalf_)
        return;
    // The handler may hide or disable the arrows; stop() then has run already.
    if (pressed_ == Half::Upper && Up)
        Up(*this);
    else if (pressed_ == Half::Lower && Down)
        Down(*this);
}

void UpDownArrows::stop()
{
    repeat_.stop();
    pressed_ = Half::None;
    onPressedHalf_ = false;
    update();
}

void UpDownArrows::mousePressEvent(QMouseEvent* event)
{
    // The second test refuses a left press made while another button is already down.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return;
    pressed_ = halfAt(event->position().toPoint());
    onPressedHalf_ = pressed_ != Half::None;
    update();
    // Started before fire(), so that a handler that hides or disables the arrows stops a running
    // timer. In the other order the timer would start after stop() and run on.
    repeat_.start(delayMs_);
    fire();
}

void UpDownArrows::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == Half::None)
        return;
    const bool on = halfAt(event->position().toPoint()) == pressed_;
    if (on != onPressedHalf_) {
        onPressedHalf_ = on;
        update();
    }
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        stop();
}

void UpDownArrows::changeEvent(QEvent* event)
{
    // A disabled widget gets no mouse events, so the release that normally ends the repeat would
    // not arrive.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stop();
    QWidget::changeEvent(event);
}

void UpDownArrows::hideEvent(QHideEvent* event)
{
    stop();
    QWidget::hideEvent(event);
}

void UpDownArrows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    const int split = h / 2;
    const QRect halves[2] = {QRect(0, 0, w, split), QRect(0, split, w, h - split)};
    for (int i = 0; i < 2; ++i) {
        const QRect r = halves[i];
        const bool sunk = onPressedHalf_ && pressed_ == (i == 0 ? Half::Upper : Half::Lower);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(r, QColor::fromRgb(sunk ? kFacePressed : kFace));
        bevel::DrawBevel(painter, r, sunk ? kShadow : kLight, sunk ? kLight : kShadow);

        // A small solid triangle, pointing up or down, centred in its half.
        const double cx = r.left() + w / 2.0;
        const double cy = r.top() + r.height() / 2.0;
        const double half = qMax(2.0, qMin(w, r.height()) * 0.28);
        // y grows downwards, so -1 puts the tip above the base and 1 below it. The tip lies half +
        // 1 pixels from the base, which is 2 * half wide.
        const double dir = i == 0 ? -1.0 : 1.0;
        QPainterPath arrow;
        arrow.moveTo(cx - half, cy - dir * half / 2);
        arrow.lineTo(cx + half, cy - dir * half / 2);
        arrow.lineTo(cx, cy + dir * half / 2 + dir);
        arrow.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(arrow, QColor::fromRgb(isEnabled() ? kArrow : kArrowDisabled));
    }
}

} // namespace platform
