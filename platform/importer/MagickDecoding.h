#pragma once

#include "platform/core/GraphicsImporter.h"

#include <QImage>
#include <QString>

namespace platform {

// Decodes the first image of a Photoshop, PICT or JPEG 2000 file with
// Magick++ (JPEG 2000 through OpenJPEG into Magick++), in this process: only
// the importer's decoder calls it. reduction: each side of a pixel of the
// picture in pixels of the file.
ImporterOutcome DecodeWithMagick(const QString& path, QImage& image, int& reduction);

} // namespace platform
