#include "PictureFileReader.h"

#include "CancellableFile.h"
#include "JpegLayout.h"
#include "LibpngReader.h"
#include "OpenCancel.h"
#include "PngLayout.h"
#include "SrgbConversion.h"
#include "TiffLayout.h"

#include <QFile>
#include <QImageReader>

namespace platform {

namespace {

constexpr int kReaderAllocationLimitMB = 400;
// A JPEG is read whole for the walk over its segments; larger files are
// refused. A 200-megapixel photograph at the best quality stays below this.
constexpr qint64 kMaxJpegFileBytes = qint64(256) << 20;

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

bool carriesOrientation(PictureFileFormat format)
{
    return format == PictureFileFormat::Jpeg || format == PictureFileFormat::Tiff;
}

bool jpegAsksTooMuch(QFile& file)
{
    if (file.size() > kMaxJpegFileBytes)
        return true;
    const QByteArray bytes = file.readAll();
    const JpegLayout layout =
        ReadJpegLayout(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    return layout.scans > kMaxJpegScans || layout.scanBlocks > kMaxJpegScanBlocks
        || layout.bufferedBytes > kMaxJpegBufferBytes;
}

// The decoding work the file's structure asks for is beyond our caps. A file
// that cannot be opened is left to the decoder, which reports it unreadable.
// A PNG's own caps are judged on its layout.
bool asksTooMuchWork(const QString& path, PictureFileFormat format)
{
    if (format != PictureFileFormat::Jpeg && format != PictureFileFormat::Tiff)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (format == PictureFileFormat::Jpeg)
        return jpegAsksTooMuch(file);
    return ReadTiffLayout(file).strips > kMaxTiffStrips;
}

// Empty for a file that cannot be opened.
PngLayout pngLayoutOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadPngLayout(file);
}

// Qt's GIF decoder draws the first frame into a picture of the logical screen,
// which the header gives in bytes 6 to 9; the reader's size is the frame's.
QSize gifScreenSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(10);
    if (head.size() < 10)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    return QSize(bytes[6] | (bytes[7] << 8), bytes[8] | (bytes[9] << 8));
}

// Whether Qt's decoder would refuse the image it is about to allocate for
// the allocation limit; its pixel format is known from the header.
bool overAllocationLimit(const QImageReader& reader, QSize size)
{
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        return false;
    const qint64 bytesPerLine = (qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    return bytesPerLine * size.height() > qint64(QImageReader::allocationLimit()) * 1024 * 1024;
}

// The decoded image as the picture and, when asked for and the image has
// alpha, its mask. Each conversion is made once and in the image's own memory
// where Qt can: a 100-megapixel RGBA picture would otherwise be held decoded,
// converted and masked at once.
DecodedPicture SplitIntoPictureAndMask(QImage image, bool withMask)
{
    DecodedPicture split;
    if (image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_ARGB32);
        if (withMask)
            split.mask = std::make_shared<Picture>(MaskFromAlpha(image));
        // The colours kept as stored; the image is ours alone, so not copied.
        image.reinterpretAsFormat(QImage::Format_RGB32);
    } else {
        image.convertTo(QImage::Format_RGB32);
    }
    split.pict = std::make_shared<Picture>(std::move(image));
    return split;
}

} // namespace

bool PictureSizeAllowed(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels
        && width * height <= kMaxPicturePixels;
}

int JpegReduction(QSize stored)
{
    for (const int n : {1, 2, 4, 8}) {
        const QSize reduced = JpegReducedSize(stored, n);
        if (PictureSizeAllowed(reduced.width(), reduced.height()))
            return n;
    }
    return 0;
}

QSize JpegReducedSize(QSize stored, int reduction)
{
    return QSize(stored.width() / reduction, stored.height() / reduction);
}

void UseReaderAllocationLimit()
{
    if (QImageReader::allocationLimit() != kReaderAllocationLimitMB)
        QImageReader::setAllocationLimit(kReaderAllocationLimitMB);
}

namespace {

ImageRead readWithQt(const QString& path, PictureFileFormat format)
{
    const ImageRead refused{ReadOutcome::Refused, {}};
    CancellableFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file, qtFormatName(format));
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(carriesOrientation(format));
    // The header's size, read before any pixel is decoded, in the stored
    // orientation; a reader that cannot tell it gets nothing from the file.
    QSize stored = reader.size();
    // Qt gives a top-down BMP the negative height its header stores.
    if (format == PictureFileFormat::Bmp)
        stored.setHeight(qAbs(stored.height()));
    if (stored.width() <= 0 || stored.height() <= 0)
        return {};
    if (format == PictureFileFormat::Gif)
        stored = stored.expandedTo(gifScreenSize(path));
    QSize decoded = stored;
    int reduction = 1;
    if (!PictureSizeAllowed(stored.width(), stored.height())) {
        reduction = format == PictureFileFormat::Jpeg ? JpegReduction(stored) : 0;
        if (reduction == 0)
            return refused;
        // Asked for at exactly the decoder's own output size: any other size
        // makes Qt decode larger and rescale, at several times the memory.
        decoded = JpegReducedSize(stored, reduction);
        reader.setClipRect(QRect(QPoint(0, 0), decoded * reduction));
        reader.setScaledSize(decoded);
    }
    if (overAllocationLimit(reader, decoded))
        return refused;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (!PictureSizeAllowed(image.width(), image.height()))
        return refused;
    return {ReadOutcome::Decoded, std::move(image), reduction};
}

// Before the decoder reads even the header: a PNG's header read inflates the
// text chunks that come before the picture data.
ImageRead readPng(const QString& path)
{
    const PngLayout layout = pngLayoutOf(path);
    if (layout.compressedTexts > kMaxPngCompressedTexts)
        return {ReadOutcome::Refused, {}};
    return QtMisreadsPng(layout) ? ReadPngWithLibpng(path) : readWithQt(path, PictureFileFormat::Png);
}

} // namespace

PictureFileRead ReadPictureFile(const QString& path, PictureFileFormat format)
{
    UseReaderAllocationLimit();
    if (asksTooMuchWork(path, format))
        return {ReadOutcome::Refused, {}};
    ImageRead read = format == PictureFileFormat::Png ? readPng(path) : readWithQt(path, format);
    // Nobody waits for the picture of a cancelled open.
    if (OpenCancelled())
        return {};
    if (read.outcome != ReadOutcome::Decoded)
        return {read.outcome, {}};
    ConvertToSrgb(read.image);
    PictureFileRead result{ReadOutcome::Decoded,
                           SplitIntoPictureAndMask(std::move(read.image), carriesMask(format))};
    result.picture.reduction = read.reduction;
    return result;
}

} // namespace platform
