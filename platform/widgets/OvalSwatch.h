#pragma once

#include "MouseControl.h"
#include "platform/core/Picture.h"

namespace platform {

// The framework's oval, used as a coloured light or swatch: an ellipse inscribed
// in the control, filled with its fill colour and ringed by a border of
// borderWidth pixels in the border colour; outside the ellipse the window shows.
// A picture given to it is drawn at its top-left corner, clipped to the ellipse.
class OvalSwatch : public MouseHooks<OvalSwatch> {
    Q_OBJECT
public:
    explicit OvalSwatch(QWidget* parent = nullptr);

    QRgb fillColor() const { return fill_; }
    void setFillColor(QRgb color);
    QRgb borderColor() const { return border_; }
    void setBorderColor(QRgb color);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

    void setPicture(const PictureRef& picture);
    const PictureRef& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb fill_ = 0xFFFFFFFFu;
    QRgb border_ = 0xFF000000u;
    int borderWidth_ = 1;
    PictureRef picture_;
};

} // namespace platform
