#pragma once

#include <QImage>
#include <QWidget>

namespace platform {

// A borderless window that floats above its parent window and shows a picture
// through a mask: black shown, white transparent. It never takes the focus or
// activates, and clicks outside the mask's shape reach what lies beneath.
// It is not shown on creation. While a modal window (a message box, a dialog)
// blocks its parent window, it steps aside, since it would float above that
// window too, and comes back once the modal window has gone.
class OverlayWindow : public QWidget {
    Q_OBJECT
public:
    // left and top are screen coordinates.
    OverlayWindow(QWidget* parentWindow, int left, int top, int width, int height);

    void setPict(const QImage& picture);
    void setMask(const QImage& mask);
    const QImage& pict() const { return pict_; }

    // Shows the window with its current picture and shape.
    void UpdateShow();
    void Hide();
    void Move(int left, int top) { move(left, top); }

protected:
    // A press inside the shape, in window coordinates; the result is the framework's
    // "handled" answer, which changes nothing here.
    virtual bool Event_MouseDown(int x, int y) { return false; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage pict_;
    bool blocked_ = false;     // a modal window blocks the parent window
    bool steppedAside_ = false; // shown, but hidden until the modal window goes
};

// The shape of a mask picture: every pixel darker than mid-grey.
QRegion MaskShape(const QImage& mask);

} // namespace platform
