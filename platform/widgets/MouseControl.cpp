#include "MouseControl.h"

#include <QMouseEvent>
#include <cmath>

namespace platform {
namespace {

QPoint PixelOf(const QMouseEvent* event)
{
    // The pixel under the pointer, also for fractional (scaled) positions.
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

Qt::CursorShape ShapeOf(MouseCursor cursor)
{
    switch (cursor) {
    case MouseCursor::OpenHand: return Qt::OpenHandCursor;
    case MouseCursor::ClosedHand: return Qt::ClosedHandCursor;
    case MouseCursor::Blank: return Qt::BlankCursor;
    case MouseCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

MouseControl::MouseControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Contextual clicks are handled on the press, by contextualClick().
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void MouseControl::setMouseCursor(MouseCursor cursor)
{
    cursor_ = cursor;
    setCursor(ShapeOf(cursor));
}

void MouseControl::contextualClick(int, int, const QPoint&)
{
}

void MouseControl::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    // A second button pressed during a press belongs to that press. A press with no
    // other button held always starts anew, also when a release went elsewhere
    // (a dialog opened by the handler took it).
    if (event->buttons() != button || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    pressButton_ = button;
    pressTaken_ = false;
    contextual_ = button == Qt::RightButton;
    const QPoint p = PixelOf(event);
    pressTaken_ = deliverMouseDown(p.x(), p.y());
    if (!pressTaken_ && contextual_)
        contextualClick(p.x(), p.y(), event->globalPosition().toPoint());
}

void MouseControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The framework sees the second click of a double click as one more press.
    mousePressEvent(event);
}

void MouseControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = PixelOf(event);
    if (event->buttons() == Qt::NoButton) {
        // A release that never reached us ends the press silently.
        pressButton_ = Qt::NoButton;
        pressTaken_ = false;
        deliverMouseMove(p.x(), p.y());
        return;
    }
    if (pressTaken_ && (event->buttons() & pressButton_))
        deliverMouseDrag(p.x(), p.y());
}

void MouseControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != pressButton_)
        return;
    const bool taken = pressTaken_;
    pressButton_ = Qt::NoButton;
    pressTaken_ = false;
    if (taken) {
        const QPoint p = PixelOf(event);
        deliverMouseUp(p.x(), p.y());
    }
    contextual_ = false;
}

// Enter and exit alternate, whatever the window system repeats.
void MouseControl::enterEvent(QEnterEvent*)
{
    if (inside_)
        return;
    inside_ = true;
    deliverMouseEnter();
}

void MouseControl::leaveEvent(QEvent*)
{
    if (!inside_)
        return;
    inside_ = false;
    deliverMouseExit();
}

} // namespace platform
