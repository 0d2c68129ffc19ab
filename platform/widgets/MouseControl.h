#pragma once

#include <QWidget>
#include <functional>

namespace platform {

// The framework's standard pointer shapes.
enum class MouseCursor { Arrow, OpenHand, ClosedHand, Blank };

// The framework's pointer rules for a control, in one place:
// - MouseDown(x, y) answers whether the control takes the press; only a taken
//   press brings MouseDrag for every move while the button is held and one
//   MouseUp at the release;
// - MouseMove comes only while no button is held;
// - MouseEnter and MouseExit as the pointer crosses the control's edge.
// Positions are in the control's own pixels (a drag may go beyond its edges).
// A contextual click (right button) first goes to MouseDown like any press;
// when MouseDown does not take it, contextualClick() runs.
// The control never takes the keyboard focus.
class MouseControl : public QWidget {
    Q_OBJECT
public:
    explicit MouseControl(QWidget* parent = nullptr);

    void setMouseCursor(MouseCursor cursor);
    MouseCursor mouseCursor() const { return cursor_; }

    // True while the press being handled (and its drag) is a contextual click.
    bool isContextualClick() const { return contextual_; }

protected:
    virtual bool deliverMouseDown(int x, int y) = 0;
    virtual void deliverMouseDrag(int x, int y) = 0;
    virtual void deliverMouseUp(int x, int y) = 0;
    virtual void deliverMouseMove(int x, int y) = 0;
    virtual void deliverMouseEnter() = 0;
    virtual void deliverMouseExit() = 0;
    // A contextual press that MouseDown did not take; globalPos is where a menu goes.
    virtual void contextualClick(int x, int y, const QPoint& globalPos);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Qt::MouseButton pressButton_ = Qt::NoButton;
    bool pressTaken_ = false;
    bool contextual_ = false;
    bool inside_ = false;
    MouseCursor cursor_ = MouseCursor::Arrow;
};

// The events of a control as hooks that receive the control first, so that a
// window binds each to its own handler once:
//   canvas->MouseDown = [this](Canvas& c, int x, int y) { return CCnvs_MouseDown(c, x, y); };
// An event without a hook does nothing (MouseDown then declines the press).
template <class Self>
class MouseHooks : public MouseControl {
public:
    using MouseControl::MouseControl;

    std::function<bool(Self&, int x, int y)> MouseDown;
    std::function<void(Self&, int x, int y)> MouseDrag;
    std::function<void(Self&, int x, int y)> MouseUp;
    std::function<void(Self&, int x, int y)> MouseMove;
    std::function<void(Self&)> MouseEnter;
    std::function<void(Self&)> MouseExit;

protected:
    bool deliverMouseDown(int x, int y) override { return MouseDown && MouseDown(self(), x, y); }
    void deliverMouseDrag(int x, int y) override { if (MouseDrag) MouseDrag(self(), x, y); }
    void deliverMouseUp(int x, int y) override { if (MouseUp) MouseUp(self(), x, y); }
    void deliverMouseMove(int x, int y) override { if (MouseMove) MouseMove(self(), x, y); }
    void deliverMouseEnter() override { if (MouseEnter) MouseEnter(self()); }
    void deliverMouseExit() override { if (MouseExit) MouseExit(self()); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace platform
