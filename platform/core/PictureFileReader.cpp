#include "PictureFileReader.h"

#include <QImageReader>

namespace platform {

namespace {

constexpr int kReaderAllocationLimitMB = 400;

const char* qtFormatName(PictureFileFormat format)
{
    switch (format) {
    case PictureFileFormat::Jpeg: return "jpeg";
    case PictureFileFormat::Png: return "png";
    case PictureFileFormat::Tiff: return "tiff";
    case PictureFileFormat::Gif: return "gif";
    case PictureFileFormat::Bmp: return "bmp";
    }
    return "";
}

bool carriesMask(PictureFileFormat format)
{
    return format == PictureFileFormat::Png || format == PictureFileFormat::Tiff
        || format == PictureFileFormat::Gif;
}

// The mask of an image with alpha: 255 - alpha as grey.
PictureRef maskFromAlpha(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.width(), argb.height(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int m = 255 - qAlpha(src[x]);
            dst[x] = qRgb(m, m, m);
        }
    }
    return std::make_shared<Picture>(mask);
}

} // namespace

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels
        && width * height <= kMaxPicturePixels;
}

void UseReaderAllocationLimit()
{
    if (QImageReader::allocationLimit() != kReaderAllocationLimitMB)
        QImageReader::setAllocationLimit(kReaderAllocationLimitMB);
}

std::optional<DecodedPicture> ReadPictureFile(const QString& path, PictureFileFormat format)
{
    UseReaderAllocationLimit();
    QImageReader reader(path, qtFormatName(format));
    reader.setDecideFormatFromContent(false);
    // The header's size, read before any pixel is decoded; a reader that cannot
    // tell it is refused too, since nothing would bound what it allocates.
    const QSize announced = reader.size();
    if (!PictureSizeAllowed(announced.width(), announced.height()))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    if (!PictureSizeAllowed(image.width(), image.height()))
        return std::nullopt;

    DecodedPicture decoded;
    if (carriesMask(format) && image.hasAlphaChannel())
        decoded.mask = maskFromAlpha(image);
    decoded.pict = std::make_shared<Picture>(image);
    return decoded;
}

} // namespace platform
