#pragma once

#include "Swatch.h"

namespace platform {

// The framework's oval, used as a coloured light or swatch: an ellipse inscribed
// in the control, filled with its fill colour and ringed by a border of
// borderWidth pixels in the border colour; outside the ellipse the window shows.
// A picture given to it is drawn at its top-left corner, clipped to the ellipse.
class OvalSwatch : public Swatch<OvalSwatch> {
    Q_OBJECT
public:
    explicit OvalSwatch(QWidget* parent = nullptr);

    QRgb borderColor() const { return border_; }
    void setBorderColor(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb border_ = 0xFF000000u;
};

} // namespace platform
