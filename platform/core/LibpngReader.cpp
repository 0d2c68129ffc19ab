#include "LibpngReader.h"

#include "CancellableFile.h"
#include "PngLayout.h"

#include <QColorSpace>
#include <QPointF>

#include <png.h>

#include <vector>

namespace platform {

namespace {

// libpng reports errors by a longjmp to the last setjmp on its structure. The
// functions below that set one hold no C++ object with a destructor, so that
// the jump skips none; what they fill lives in their callers.

void readFromDevice(png_structp png, png_bytep data, size_t length)
{
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "file cut short");
}

[[noreturn]] void stopDecoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The file's own damage is told by the outcome alone.
void ignoreWarning(png_structp, png_const_charp) {}

// Reads the chunks before the picture data and asks for rows of 8-bit BGRA
// (ARGB32 in memory) on a little-endian machine, ARGB on a big-endian one:
// palettes and greys expanded, a transparent colour made into alpha, 16-bit
// samples rounded, opaque alpha added where the file has none. Sets
// transparent when the file has alpha or a transparent colour.
bool readHeader(png_structp png, png_infop info, bool* transparent)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    *transparent = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0
        || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// The colour space as Qt's reader takes it from the chunks that libpng found
// valid: the embedded profile when Qt can use it, else sRGB, else the gamma
// over the file's primaries (sRGB's when it gives none).
QColorSpace colourSpaceOf(png_structp png, png_infop info)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    if (png_get_valid(png, info, PNG_INFO_iCCP)
        && png_get_iCCP(png, info, &name, &compression, &profile, &profileLength)) {
        const QColorSpace embedded = QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(profile), qsizetype(profileLength)));
        if (embedded.isValid())
            return embedded;
    }
    if (png_get_valid(png, info, PNG_INFO_sRGB))
        return QColorSpace::SRgb;
    png_fixed_point gamma = 0;
    if (!png_get_valid(png, info, PNG_INFO_gAMA) || !png_get_gAMA_fixed(png, info, &gamma) || gamma <= 0)
        return {};
    const float exponent = float(PNG_FP_1) / float(gamma);
    png_fixed_point white[2], red[2], green[2], blue[2];
    if (!png_get_valid(png, info, PNG_INFO_cHRM)
        || !png_get_cHRM_fixed(png, info, &white[0], &white[1], &red[0], &red[1], &green[0], &green[1],
                               &blue[0], &blue[1]))
        return QColorSpace(QColorSpace::Primaries::SRgb, exponent);
    const auto point = [](const png_fixed_point* xy) {
        return QPointF(double(xy[0]) / PNG_FP_1, double(xy[1]) / PNG_FP_1);
    };
    return QColorSpace(point(white), point(red), point(green), point(blue),
                       QColorSpace::TransferFunction::Gamma, exponent);
}

// The read structures of libpng, released however the read ends.
class PngReadStructs {
public:
    PngReadStructs()
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopDecoding, ignoreWarning))
        , info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
    }
    ~PngReadStructs() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

} // namespace

bool QtMisreadsPng(const PngLayout& layout)
{
    // Found by reading every colour type and bit depth, with and without a
    // tRNS chunk, interlaced or not, with Qt 6.4 and comparing with the
    // samples written: Qt garbles 16-bit RGB with a transparent colour (the
    // rows come out striped and cut short), and blackens the pixels of the
    // transparent grey in grey of 2, 4 and 8 bits, where every other kind
    // keeps the colour under a transparent pixel. Every other kind is read
    // right by Qt.
    if (!layout.transparency)
        return false;
    const bool rgb16 = layout.colourType == PNG_COLOR_TYPE_RGB && layout.bitDepth == 16;
    const bool narrowGrey = layout.colourType == PNG_COLOR_TYPE_GRAY && layout.bitDepth >= 2
        && layout.bitDepth <= 8;
    return rgb16 || narrowGrey;
}

ImageRead ReadPngWithLibpng(const QString& path)
{
    ImageRead read;
    CancellableFile file(path);
    PngReadStructs structs;
    if (!file.open(QIODevice::ReadOnly) || !structs.info())
        return read;
    png_structp png = structs.png();
    png_infop info = structs.info();
    png_set_read_fn(png, &file, readFromDevice);
    // Their text is never used: not even inflated.
    static const png_byte kTextChunks[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0',
                                           'i', 'T', 'X', 't', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kTextChunks, 3);
    bool transparent = false;
    if (!readHeader(png, info, &transparent))
        return read;
    const qint64 width = png_get_image_width(png, info);
    const qint64 height = png_get_image_height(png, info);
    if (!PictureSizeAllowed(width, height)) {
        read.outcome = ReadOutcome::Refused;
        return read;
    }
    QImage image(int(width), int(height), transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        read.outcome = ReadOutcome::Refused;
        return read;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = image.scanLine(y);
    if (!readRows(png, info, rows.data()))
        return read;
    image.setColorSpace(colourSpaceOf(png, info));
    read.outcome = ReadOutcome::Decoded;
    read.image = std::move(image);
    return read;
}

} // namespace platform
