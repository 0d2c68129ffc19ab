#pragma once

#include "Swatch.h"

namespace platform {

// The framework's rectangle, used as a colour swatch: filled with its fill
// colour, framed by a border of borderWidth pixels, top and left edges in the
// top-left colour, bottom and right edges in the bottom-right colour. A picture
// given to it is drawn at its top-left corner over the fill, under the border
// (a transparent colour shows the checkerboard). The fill colour is the colour
// the swatch stands for: read it back with fillColor(). Colours are opaque RGB.
class RectangleSwatch : public Swatch<RectangleSwatch> {
    Q_OBJECT
public:
    explicit RectangleSwatch(QWidget* parent = nullptr);

    QRgb topLeftColor() const { return topLeft_; }
    void setTopLeftColor(QRgb color);
    QRgb bottomRightColor() const { return bottomRight_; }
    void setBottomRightColor(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb topLeft_ = 0xFF000000u;
    QRgb bottomRight_ = 0xFF000000u;
};

} // namespace platform
