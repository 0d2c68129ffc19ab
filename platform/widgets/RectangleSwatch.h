#pragma once

#include "MouseControl.h"
#include "platform/core/Picture.h"

namespace platform {

// The framework's rectangle, used as a colour swatch: filled with its fill
// colour, framed by a border of borderWidth pixels, top and left edges in the
// top-left colour, bottom and right edges in the bottom-right colour. A picture
// given to it is drawn at its top-left corner over the fill, under the border
// (a transparent colour shows the checkerboard). The fill colour is the colour
// the swatch stands for: read it back with fillColor(). Colours are opaque RGB.
class RectangleSwatch : public MouseHooks<RectangleSwatch> {
    Q_OBJECT
public:
    explicit RectangleSwatch(QWidget* parent = nullptr);

    QRgb fillColor() const { return fill_; }
    void setFillColor(QRgb color);
    QRgb topLeftColor() const { return topLeft_; }
    void setTopLeftColor(QRgb color);
    QRgb bottomRightColor() const { return bottomRight_; }
    void setBottomRightColor(QRgb color);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

    // nullptr removes the picture.
    void setPicture(const PictureRef& picture);
    const PictureRef& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb fill_ = 0xFFFFFFFFu;
    QRgb topLeft_ = 0xFF000000u;
    QRgb bottomRight_ = 0xFF000000u;
    int borderWidth_ = 1;
    PictureRef picture_;
};

} // namespace platform
