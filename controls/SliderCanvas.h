#pragma once

#include <QWidget>

class QPainter;

namespace controls {

// What a slider does with the events of its canvas.
class SliderCanvasHost {
public:
    virtual void CanvasPaint(QPainter& painter) = 0;
    // True when the drags of this press are to follow.
    virtual bool CanvasMouseDown(QPoint at) = 0;
    virtual void CanvasMouseDrag(QPoint at) = 0;
    virtual void CanvasMouseEnter() = 0;
    virtual void CanvasMouseExit() = 0;
    virtual void CanvasKeyDown(const QString& key) = 0;

protected:
    ~SliderCanvasHost() = default;
};

// The slider's inner canvas: the one control of a window that takes the
// keyboard focus. It draws nothing of its own and has no background, so the
// window shows through wherever the slider's pictures are transparent. Every
// key it receives is passed on to its parent after the slider has seen it:
// the window still gets Space, Return and the rest.
class SliderCanvas : public QWidget {
    Q_OBJECT
public:
    SliderCanvas(SliderCanvasHost& host, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SliderCanvasHost& host_;
    bool dragging_ = false;
};

} // namespace controls
