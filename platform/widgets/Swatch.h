#pragma once

#include "MouseControl.h"
#include "platform/core/Picture.h"

namespace platform {

// What the framework's rectangle and oval share as colour swatches: a fill
// colour (the colour the swatch stands for), a border width, and a picture
// drawn at the top-left corner over the fill (a transparent colour shows the
// checkerboard). Colours are opaque RGB.
template <class Self>
class Swatch : public MouseHooks<Self> {
public:
    using MouseHooks<Self>::MouseHooks;

    QRgb fillColor() const { return fill_; }
    void setFillColor(QRgb color) { fill_ = color | 0xFF000000u; this->update(); }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width) { borderWidth_ = qMax(0, width); this->update(); }

    // nullptr removes the picture.
    void setPicture(const PictureRef& picture) { picture_ = picture; this->update(); }
    const PictureRef& picture() const { return picture_; }

protected:
    bool hasPicture() const { return picture_ && !picture_->isNull(); }

    QRgb fill_ = 0xFFFFFFFFu;
    int borderWidth_ = 1;
    PictureRef picture_;
};

} // namespace platform
