#pragma once

#include <QLabel>
#include <functional>

// A one-line label that reads as a link: blue, underlined, with the pointing
// hand while the mouse is over it; a press with the main button runs Pressed.
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(QWidget* parent);

    std::function<void()> Pressed;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
