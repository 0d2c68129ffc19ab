/*
 * Decodes a JPEG 2000 file into a Magick++ image: the header is read, a resolution is chosen from
 * its size, the codestream is decoded at that resolution, and the components are repacked as
 * interleaved 16-bit samples. The order matters to OpenJPEG: the decoder is set up before the
 * header is read, and the reduction is set between the header and the decoding. Sizes are tested
 * on the header's figures before decoding and again on the decoded ones.
 */
#include "Jp2Reader.h"

#include "PictureFileReader.h"

#include <Magick++.h>
#include <QFile>
#include <QThread>
#include <memory>
#include <openjpeg.h>
#include <vector>

namespace platform {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a creation that failed needs no
// test in these three.
struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// A bare codestream starts with its SOC and SIZ markers; anything else is
// taken for a JP2 file.
OPJ_CODEC_FORMAT formatOf(const QString& path)
{
    // A file that cannot be opened, or holds fewer than four bytes, compares unequal and goes on
    // as JP2; ReadJp2 then fails on its stream or header.
    QFile file(path);
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    return start == QByteArray("\xFF\x4F\xFF\x51", 4) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
}

qint64 reducedSide(qint64 side, int reduction)
{
    // Rounds up, so a side never becomes 0: 9001 at reduction 2 is (9001 + 3) >> 2 = 2251.
    return (side + (qint64(1) << reduction) - 1) >> reduction;
}

// How many resolutions the codestream's components hold.
int resolutionsOf(opj_codec_t* codec)
{
    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec);
    if (!info)
        return 1;
    int resolutions = 1;
    if (info->m_default_tile_info.tccp_info && info->nbcomps > 0)
        resolutions = int(info->m_default_tile_info.tccp_info[0].numresolutions);
    opj_destroy_cstr_info(&info);
    return qMax(resolutions, 1);
}

// The mildest reduction within kMaxJp2DecodedPixels among the file's
// resolutions, or -1 when even the lowest is over the caps.
int reductionFor(qint64 width, qint64 height, int resolutions)
{
    int reduction = 0;
    // The full size counts as a resolution, so the reduction ends at resolutions - 1. For 9000 x
    // 9000 with 6 resolutions, 81,000,000 and 20,250,000 pixels are over the limit and 2250 x 2250
    // = 5,062,500 is not, which gives 2.
    while (reduction + 1 < resolutions
           && reducedSide(width, reduction) * reducedSide(height, reduction) > kMaxJp2DecodedPixels)
        ++reduction;
    // The loop also ends when the resolutions run out, with a picture still above
    // kMaxJp2DecodedPixels; it is kept if PictureSizeAllowed accepts it.
    return PictureSizeAllowed(reducedSide(width, reduction), reducedSide(height, reduction))
        ? reduction
        : -1;
}

// The decoded components as 16-bit samples, pixel after pixel, each scaled
// from its own precision; subsampled components are repeated.
std::vector<quint16> samplesOf(const opj_image_t& decoded, int channels)
{
    const opj_image_comp_t& first = decoded.comps[0];
    const size_t width = first.w;
    std::vector<quint16> samples(width * first.h * size_t(channels));
    for (int c = 0; c < channels; ++c) {
        const opj_image_comp_t& comp = decoded.comps[c];
        // Signed samples are centred on zero, so half the range is added: at 8 bits, -128..127
        // becomes 0..255.
        const qint64 offset = comp.sgnd ? qint64(1) << (comp.prec - 1) : 0;
        const qint64 top = (qint64(1) << comp.prec) - 1;
        // Spacing relative to the first component, whose grid the output follows: dx 2 against 1
        // makes each sample serve two columns.
        const OPJ_UINT32 dx = qMax(comp.dx / first.dx, 1u);
        const OPJ_UINT32 dy = qMax(comp.dy / first.dy, 1u);
        for (OPJ_UINT32 y = 0; y < first.h; ++y) {
            const OPJ_INT32* row = comp.data + size_t(qMin(y / dy, comp.h - 1)) * comp.w;
            quint16* out = samples.data() + y * width * size_t(channels) + size_t(c);
            for (OPJ_UINT32 x = 0; x < first.w; ++x, out += channels) {
                // Clamps, then scales to the nearest 16-bit value: 128 of 255 becomes (128 * 65535
                // + 127) / 255 = 32896.
                const qint64 v = qBound<qint64>(0, row[qMin(x / dx, comp.w - 1)] + offset, top);
                *out = quint16((v * 65535 + top / 2) / top);
            }
        }
    }
    return samples;
}

} // namespace

Jp2Read ReadJp2(const QString& path, Magick::Image& image)
{
    const std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(formatOf(path)));
    const std::unique_ptr<opj_stream_t, StreamDeleter> stream(
        opj_stream_create_default_file_stream(QFile::encodeName(path).constData(), OPJ_TRUE));
    if (!codec || !stream)
        return Jp2Read::Unreadable;
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return Jp2Read::Unreadable;
    opj_codec_set_threads(codec.get(), qBound(1, QThread::idealThreadCount(), 4));

    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header))
        return Jp2Read::Unreadable;
    // Owned from here on; opj_decode fills this same image.
    const std::unique_ptr<opj_image_t, ImageDeleter> decoded(header);
    if (decoded->numcomps < 1 || decoded->x1 <= decoded->x0 || decoded->y1 <= decoded->y0)
        return Jp2Read::Unreadable;
    const int reduction = reductionFor(qint64(decoded->x1) - decoded->x0,
                                       qint64(decoded->y1) - decoded->y0, resolutionsOf(codec.get()));
    if (reduction < 0)
        return Jp2Read::Refused;
    if (!opj_set_decoded_resolution_factor(codec.get(), OPJ_UINT32(reduction))
        || !opj_decode(codec.get(), stream.get(), decoded.get())
        || !opj_end_decompress(codec.get(), stream.get()))
        return Jp2Read::Unreadable;

    // As Magick++'s reader: every component alike, one to four of them.
    const opj_image_comp_t& first = decoded->comps[0];
    // samplesOf relies on these tests: it divides by dx and dy, shifts by prec, and clamps indexes
    // to w - 1 and h - 1, which would wrap at zero.
    for (OPJ_UINT32 c = 0; c < decoded->numcomps; ++c) {
        const opj_image_comp_t& comp = decoded->comps[c];
        if (!comp.data || comp.dx == 0 || comp.dy == 0 || comp.w == 0 || comp.h == 0
            || comp.prec < 1 || comp.prec > 31 || comp.prec != first.prec || comp.sgnd != first.sgnd)
            return Jp2Read::Unreadable;
    }
    // The header's extent is on the reference grid, while the picture takes the first component's
    // own size, so that size is tested too.
    if (!PictureSizeAllowed(first.w, first.h))
        return Jp2Read::Refused;
    static const char* const maps[] = {"I", "IA", "RGB", "RGBA"};
    // Components after the fourth are dropped.
    const int channels = int(qMin(decoded->numcomps, 4u));
    const std::vector<quint16> samples = samplesOf(*decoded, channels);
    image.read(first.w, first.h, maps[channels - 1], Magick::ShortPixel, samples.data());
    image.depth(qMin(first.prec, 16u));
    // Only labels the samples with their colour model; their values stay as decoded.
    if (channels <= 2)
        image.colorspaceType(Magick::GRAYColorspace);
    else if (decoded->color_space == OPJ_CLRSPC_SYCC)
        image.colorspaceType(Magick::Rec601YCbCrColorspace);
    if (decoded->icc_profile_buf && decoded->icc_profile_len > 0)
        image.profile("ICC", Magick::Blob(decoded->icc_profile_buf, decoded->icc_profile_len));
    return Jp2Read::Decoded;
}

} // namespace platform
