#pragma once

#include "platform/core/Picture.h"

#include <QRect>

namespace OpenSaveSharePict::detail {

// A new w x h picture holding the source rectangle of a picture scaled to it.
// Reductions average the pixels they cover, so a small icon keeps the look of
// the large picture instead of sampling it.
inline platform::PictureRef Resampled(const platform::Picture& source, const QRect& from, int w, int h)
{
    const QImage& image = source.image();
    const QRect inside = from.intersected(image.rect());
    if (w <= 0 || h <= 0 || source.isNull() || inside.isEmpty())
        return std::make_shared<platform::Picture>(qMax(0, w), qMax(0, h));
    if (inside == image.rect() || inside.size() == QSize(w, h)) {
        const QImage part = inside == image.rect() ? image : image.copy(inside);
        return std::make_shared<platform::Picture>(
            part.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // A smaller rectangle is read where it lies in the picture, never copied
    // out: the square of a large photo would cost half the photo's memory
    // again. The scale of another size is a new image, never this view.
    const QImage view(image.constScanLine(inside.y()) + inside.x() * (image.depth() / 8),
                      inside.width(), inside.height(), image.bytesPerLine(), image.format());
    return std::make_shared<platform::Picture>(
        view.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace OpenSaveSharePict::detail
