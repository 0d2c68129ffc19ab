/*
 * Keeps colour and transparency apart: images enter as RGB32, their alpha goes inverted into a
 * second RGB32 picture, and composite() joins the two again as ARGB32. The mask exists only once
 * it is set or first asked for through mask(); until then the picture counts as opaque. Colours
 * under transparent pixels survive the round trip, since no step here premultiplies them.
 */
#include "Picture.h"

#include "Graphics.h"

namespace platform {

QImage ToPictureFormat(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (image.hasAlphaChannel()) {
        // Drop the alpha without premultiplying: keep the colour as stored.
        QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        argb.reinterpretAsFormat(QImage::Format_RGB32);
        return argb;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage MaskFromAlpha(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.width(), argb.height(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha 255 gives black 0 and alpha 64 gives grey 191; composite() turns that 191 back
            // into 255 - 191 = 64.
            const int m = 255 - qAlpha(src[x]);
            dst[x] = qRgb(m, m, m);
        }
    }
    return mask;
}

Picture::Picture(int width, int height)
    : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(0xFFFFFFFFu);
}

Picture::Picture(const QImage& image)
    : image_(ToPictureFormat(image))
{
}

PictureRef Picture::Create(int width, int height)
{
    return std::make_shared<Picture>(width, height);
}

PictureRef Picture::FromImage(const QImage& image)
{
    auto picture = std::make_shared<Picture>(image);
    // The alpha has to come from the original image, because the picture just built has already
    // dropped it.
    if (image.hasAlphaChannel())
        picture->setMask(MaskFromAlpha(image));
    return picture;
}

Picture& Picture::mask()
{
    if (!mask_) {
        mask_ = std::make_unique<Picture>(width(), height());
        // The constructor fills with white, which in a mask would make the whole picture
        // transparent.
        mask_->image_.fill(0xFF000000u);
    }
    return *mask_;
}

void Picture::setMask(const QImage& mask)
{
    mask_ = std::make_unique<Picture>(mask);
}

Graphics Picture::graphics()
{
    return Graphics(&image_);
}

QImage Picture::composite() const
{
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    if (!mask_)
        return out;
    // setMask() takes a mask of any size, so only the overlap is combined; pixels beyond a smaller
    // mask stay opaque.
    const int h = qMin(height(), mask_->height());
    const int w = qMin(width(), mask_->width());
    for (int y = 0; y < h; ++y) {
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* m = mask_->constScanLine(y);
        for (int x = 0; x < w; ++x)
            dst[x] = (dst[x] & 0x00FFFFFFu) | (static_cast<QRgb>(255 - qGray(m[x])) << 24);
    }
    return out;
}

PictureRef Picture::clone() const
{
    // copy() gives the clone its own pixels at once; passing image_ alone would share them until
    // one side writes.
    auto copy = std::make_shared<Picture>(image_.copy());
    if (mask_)
        copy->setMask(mask_->image_.copy());
    return copy;
}

} // namespace platform
