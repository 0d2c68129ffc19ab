/*
 * Shows an image in a frameless window that stays on top without taking the focus, and hides it
 * while a modal window blocks it. blocked_ follows Qt's block events, and steppedAside_ remembers
 * that the overlay is to return afterwards.
 */
#include "OverlayWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QVector>

namespace platform {

OverlayWindow::OverlayWindow(QWidget* parentWindow, int left, int top, int width, int height)
    : QWidget(parentWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(left, top, qMax(1, width), qMax(1, height));
    // Made now, so that it is told of modal windows even before it is first shown.
    create();
}

void OverlayWindow::setPict(const QImage& picture)
{
    pict_ = picture;
    update();
}

void OverlayWindow::setMask(const QImage& mask)
{
    QWidget::setMask(MaskShape(mask));
}

void OverlayWindow::UpdateShow()
{
    // A show requested while blocked is just noted; event() carries it out on unblocking.
    if (blocked_) {
        steppedAside_ = true;
        return;
    }
    show();
    raise();
    update();
}

void OverlayWindow::Hide()
{
    // Also withdraws a pending return, so an overlay hidden during a modal window stays hidden
    // afterwards.
    steppedAside_ = false;
    hide();
}

bool OverlayWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) {
        blocked_ = true;
        if (isVisible()) {
            steppedAside_ = true;
            hide();
        }
    } else if (event->type() == QEvent::WindowUnblocked) {
        // Must be cleared before UpdateShow, which would otherwise step aside again.
        blocked_ = false;
        if (steppedAside_) {
            steppedAside_ = false;
            UpdateShow();
        }
    }
    return QWidget::event(event);
}

void OverlayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, pict_);
}

void OverlayWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
    event->accept();
}

// Pixels darker than 128 belong to the shape. A row of greys 255, 0, 0, 200, 0 gives two runs: x 1
// with width 2, and x 4 with width 1.
QRegion MaskShape(const QImage& mask)
{
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    QVector<QRect> runs;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        int x = 0;
        while (x < grey.width()) {
            while (x < grey.width() && line[x] >= 128)
                ++x;
            const int start = x;
            while (x < grey.width() && line[x] < 128)
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion shape;
    // setRects needs sorted rectangles that do not overlap; scanning rows downwards and pixels
    // left to right yields them in that order.
    shape.setRects(runs.constData(), int(runs.size()));
    return shape;
}

} // namespace platform
