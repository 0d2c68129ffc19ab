/*
 * Forwards the paint, mouse, hover and key events of one widget to its host, which keeps the
 * slider's state; the canvas itself remembers only whether a drag is under way.
 */
#include "SliderCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

SliderCanvas::SliderCanvas(SliderCanvasHost& host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("Cnvs"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

void SliderCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    host_.CanvasPaint(painter);
}

void SliderCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Ignored, so that Qt offers a press of another button to the parent widget.
        event->ignore();
        return;
    }
    // The host's answer decides whether moves are forwarded until the left button is released.
    dragging_ = host_.CanvasMouseDown(event->position().toPoint());
}

void SliderCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        host_.CanvasMouseDrag(event->position().toPoint());
}

void SliderCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void SliderCanvas::enterEvent(QEnterEvent*)
{
    host_.CanvasMouseEnter();
}

void SliderCanvas::leaveEvent(QEvent*)
{
    host_.CanvasMouseExit();
}

void SliderCanvas::keyPressEvent(QKeyEvent* event)
{
    host_.CanvasKeyDown(event->text());
    event->ignore();
}

} // namespace controls
