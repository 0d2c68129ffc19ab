#pragma once

#include "platform/core/Picture.h"

#include <QRect>

namespace OpenSaveSharePict::detail {

// A new w x h picture holding the source rectangle of a picture scaled to it.
// Reductions average the pixels they cover, so a small icon keeps the look of
// the large picture instead of sampling it.
inline platform::PictureRef Resampled(const platform::Picture& source, const QRect& from, int w, int h)
{
    if (w <= 0 || h <= 0 || source.isNull() || from.isEmpty())
        return std::make_shared<platform::Picture>(qMax(0, w), qMax(0, h));
    const QImage part = from == source.image().rect() ? source.image() : source.image().copy(from);
    return std::make_shared<platform::Picture>(
        part.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace OpenSaveSharePict::detail
