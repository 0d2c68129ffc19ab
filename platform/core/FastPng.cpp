/*
 * Writes a PNG straight from 32-bit pixels and reads one back through Qt. Encoding converts the
 * picture, looks for colour to choose one or three channels, lays out filtered rows, deflates them
 * in a single call and wraps the result in the chunks IHDR, IDAT and IEND, in that order. Alpha is
 * not stored. A null picture or a failed compression gives an empty array.
 */
#include "platform/core/FastPng.h"

#include "platform/core/Picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <libdeflate.h>

#include <memory>

namespace platform {
namespace {

// Eight bytes; the string's closing zero is not part of the signature, so the length is given when
// it is appended.
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr uchar kSubFilter = 1;
constexpr uchar kGreyType = 0, kRgbType = 2;

// Shifting by 8 lines green up with blue and red with green, so equal channels cancel in the low
// 16 bits; alpha is masked out. 0xFF808081 leaves 1, so it is not grey.
bool IsGreyOnly(const QImage& image)
{
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            // Red equals green and green equals blue.
            if (((line[x] ^ (line[x] >> 8)) & 0xFFFFu) != 0)
                return false;
    }
    return true;
}

// The rows as the PNG holds them before deflating: a filter byte, then each
// sample less the same sample of the pixel to its left.
template <int Channels>
QByteArray FilteredRows(const QImage& image)
{
    const int width = image.width(), height = image.height();
    QByteArray rows((1 + qsizetype(width) * Channels) * height, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(rows.data());
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        *out++ = kSubFilter;
        // Each row starts from zero, so its first pixel is stored unchanged. Differences wrap at
        // 256: 10 after 250 is stored as 16, and 250 + 16 gives 10 again.
        QRgb left = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            if constexpr (Channels == 3) {
                *out++ = uchar(qRed(p) - qRed(left));
                *out++ = uchar(qGreen(p) - qGreen(left));
            }
            *out++ = uchar(qBlue(p) - qBlue(left));
            left = p;
        }
    }
    return rows;
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    uchar length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(reinterpret_cast<const char*>(length), 4);
    // The checksum covers the type and the data but not the length, so it starts here.
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    uchar crc[4];
    qToBigEndian<quint32>(libdeflate_crc32(0, png.constData() + start, size_t(png.size() - start)), crc);
    png.append(reinterpret_cast<const char*>(crc), 4);
}

QByteArray Header(const QImage& image, uchar colourType)
{
    QByteArray header(13, '\0');
    auto* h = reinterpret_cast<uchar*>(header.data());
    qToBigEndian<quint32>(quint32(image.width()), h);
    qToBigEndian<quint32>(quint32(image.height()), h + 4);
    h[8] = 8; // bits per sample; compression, filter and interlace methods 0
    h[9] = colourType;
    return header;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

QByteArray EncodeFastPng(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage image = ToPictureFormat(picture);
    const bool grey = IsGreyOnly(image);
    const QByteArray rows = grey ? FilteredRows<1>(image) : FilteredRows<3>(image);

    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(1));
    if (!compressor)
        return {};
    // With room for the worst case the compressor cannot run out of space; the excess is cut off
    // afterwards.
    QByteArray deflated(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), size_t(rows.size()))),
                        Qt::Uninitialized);
    const size_t size = libdeflate_zlib_compress(compressor.get(), rows.constData(), size_t(rows.size()),
                                                 deflated.data(), size_t(deflated.size()));
    if (size == 0)
        return {};
    deflated.truncate(qsizetype(size));

    QByteArray png;
    png.reserve(8 + 3 * 12 + 13 + deflated.size());
    png.append(kSignature, 8);
    AppendChunk(png, "IHDR", Header(image, grey ? kGreyType : kRgbType));
    AppendChunk(png, "IDAT", deflated);
    AppendChunk(png, "IEND", {});
    return png;
}

QImage DecodePngOfSize(const QByteArray& png, const QSize& size)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Otherwise Qt would try its other formats when the bytes are not a PNG.
    reader.setAutoDetectImageFormat(false);
    if (reader.size() != size)
        return {};
    const QImage image = reader.read();
    return image.size() == size ? image : QImage();
}

} // namespace platform
