#pragma once

#include <QImage>
#include <memory>

namespace platform {

class Graphics;
class Picture;
using PictureRef = std::shared_ptr<Picture>;

// A picture with an optional mask of the same size. Colour pictures are always
// Format_RGB32, so every 24-bit colour reads back exactly. The mask is another
// RGB32 picture: white is transparent, black opaque, greys partly transparent.
class Picture {
public:
    // A new picture is white, as the framework makes them.
    Picture(int width, int height);
    explicit Picture(const QImage& image);

    static PictureRef Create(int width, int height);
    // The image's alpha channel, where it has one, becomes the mask (255 - alpha).
    static PictureRef FromImage(const QImage& image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isNull() const { return image_.isNull(); }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    QRgb* scanLine(int y) { return reinterpret_cast<QRgb*>(image_.scanLine(y)); }
    const QRgb* constScanLine(int y) const { return reinterpret_cast<const QRgb*>(image_.constScanLine(y)); }

    bool hasMask() const { return mask_ != nullptr; }
    // The mask, made opaque (black) on first use.
    Picture& mask();
    const Picture* maskIfAny() const { return mask_.get(); }
    void setMask(const QImage& mask);
    void removeMask() { mask_.reset(); }

    Graphics graphics();

    // The picture as ARGB32 with alpha = 255 - mask grey; opaque without a mask.
    QImage composite() const;

    // A deep copy, mask included.
    PictureRef clone() const;

private:
    QImage image_;
    std::unique_ptr<Picture> mask_;
};

// Converts an image to the picture format (RGB32) without changing its colours.
QImage ToPictureFormat(const QImage& image);

// The mask of an image with alpha: 255 - alpha as grey, in the picture format.
QImage MaskFromAlpha(const QImage& image);

} // namespace platform
