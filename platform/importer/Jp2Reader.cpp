/*
 * Decodes a JPEG 2000 file with OpenJPEG and hands its samples to Magick++. ReadJp2 reads the
 * header first and picks the resolution from the announced size, since that allows a refusal
 * before the costly decode and the reduction has to be set before opj_decode. It then checks the
 * components, spreads them into one interleaved 16-bit buffer with samplesOf, frees the decoder's
 * image and fills the Magick++ one. The OpenJPEG handles sit in unique_ptrs, so an early return
 * releases them.
 */
#include "Jp2Reader.h"

#include "platform/core/ImporterHeader.h"
#include "platform/core/PictureFileReader.h"

#include <Magick++.h>
#include <QFile>
#include <QThread>
#include <memory>
#include <openjpeg.h>
#include <vector>

namespace platform {

namespace {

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
    QFile file(path);
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    return start == QByteArray("\xFF\x4F\xFF\x51", 4) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
}

// How many resolutions the codestream's components hold, and its tiles.
struct Layout {
    int resolutions = 1;
    qint64 tiles = 0;
};
// Takes the resolutions from the first component of the default tile settings. Without codestream
// information it answers one resolution and no tiles.
Layout layoutOf(opj_codec_t* codec)
{
    Layout layout;
    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec);
    if (!info)
        return layout;
    if (info->m_default_tile_info.tccp_info && info->nbcomps > 0)
        layout.resolutions = qMax(int(info->m_default_tile_info.tccp_info[0].numresolutions), 1);
    layout.tiles = qint64(info->tw) * info->th;
    opj_destroy_cstr_info(&info);
    return layout;
}

// What the decoder and our samples hold at once for each sample of the
// picture: the decoder's 32 bits, then our 16.
constexpr qint64 kDecodeBytesPerSample = 6;

// The mildest reduction within kMaxJp2DecodedPixels among the file's
// resolutions, or -1 when even the lowest is over the caps or its decode
// would not fit in kMaxJp2DecodeBytes.
int reductionFor(qint64 width, qint64 height, qint64 components, int resolutions)
{
    const int reduction = Jp2Reduction(width, height, resolutions);
    const qint64 w = Jp2ReducedSide(width, reduction), h = Jp2ReducedSide(height, reduction);
    // The size test comes first, so the product is only formed for allowed sides. Three components
    // of 50 million pixels need 900,000,000 bytes and fit under 1,048,576,000; four need
    // 1,200,000,000 and do not.
    return PictureSizeAllowed(w, h) && w * h * components * kDecodeBytesPerSample <= kMaxJp2DecodeBytes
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
        // Signed samples are shifted to start at 0: at 8 bits, -128 to 127 become 0 to 255. The
        // caller has checked that prec is 1 to 31, which keeps the shifts valid and top above 0.
        const qint64 offset = comp.sgnd ? qint64(1) << (comp.prec - 1) : 0;
        const qint64 top = (qint64(1) << comp.prec) - 1;
        // A component with dx 2 beside a first one with dx 1 gives 2, so columns 4 and 5 both read
        // its sample 2. The qMin calls below hold the last columns and rows inside a component
        // that is smaller than this ratio suggests.
        const OPJ_UINT32 dx = qMax(comp.dx / first.dx, 1u);
        const OPJ_UINT32 dy = qMax(comp.dy / first.dy, 1u);
        for (OPJ_UINT32 y = 0; y < first.h; ++y) {
            const OPJ_INT32* row = comp.data + size_t(qMin(y / dy, comp.h - 1)) * comp.w;
            quint16* out = samples.data() + y * width * size_t(channels) + size_t(c);
            for (OPJ_UINT32 x = 0; x < first.w; ++x, out += channels) {
                // Scales with rounding, in 64 bits: a 10-bit 512 becomes (512 * 65535 + 511) /
                // 1023 = 32800, and top becomes 65535.
                const qint64 v = qBound<qint64>(0, row[qMin(x / dx, comp.w - 1)] + offset, top);
                *out = quint16((v * 65535 + top / 2) / top);
            }
        }
    }
    return samples;
}

} // namespace

Jp2Read ReadJp2(const QString& path, Magick::Image& image, int& reductionFactor)
{
    reductionFactor = 1;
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
    std::unique_ptr<opj_image_t, ImageDeleter> decoded(header);
    if (decoded->numcomps < 1 || decoded->x1 <= decoded->x0 || decoded->y1 <= decoded->y0)
        return Jp2Read::Unreadable;
    const qint64 width = qint64(decoded->x1) - decoded->x0;
    const qint64 height = qint64(decoded->y1) - decoded->y0;
    const Layout layout = layoutOf(codec.get());
    const HeaderSize announced{width, height, qint64(decoded->numcomps), 0, layout.tiles};
    if (AnnouncesOnlyHostile(ImporterKind::Jp2, announced))
        return Jp2Read::Refused;
    const int reduction = reductionFor(width, height, qint64(decoded->numcomps), layout.resolutions);
    if (reduction < 0)
        return Jp2Read::Refused;
    if (!opj_set_decoded_resolution_factor(codec.get(), OPJ_UINT32(reduction))
        || !opj_decode(codec.get(), stream.get(), decoded.get())
        || !opj_end_decompress(codec.get(), stream.get()))
        return Jp2Read::Unreadable;

    // As Magick++'s reader: every component alike, one to four of them.
    const opj_image_comp_t& first = decoded->comps[0];
    // samplesOf divides by the first component's dx and dy and takes w - 1 and h - 1 unsigned, so
    // zeros must stop here. Precision has to be equal because one depth is set for the whole
    // picture.
    for (OPJ_UINT32 c = 0; c < decoded->numcomps; ++c) {
        const opj_image_comp_t& comp = decoded->comps[c];
        if (!comp.data || comp.dx == 0 || comp.dy == 0 || comp.w == 0 || comp.h == 0
            || comp.prec < 1 || comp.prec > 31 || comp.prec != first.prec || comp.sgnd != first.sgnd)
            return Jp2Read::Unreadable;
    }
    if (!PictureSizeAllowed(first.w, first.h))
        return Jp2Read::Refused;
    // Set only once the decode has succeeded: a reduction of 2 makes each side of a pixel 4 pixels
    // of the file. Earlier returns leave it at 1.
    reductionFactor = 1 << reduction;
    static const char* const maps[] = {"I", "IA", "RGB", "RGBA"};
    // Components past the fourth are dropped; three select "RGB" at index 2.
    const int channels = int(qMin(decoded->numcomps, 4u));
    const std::vector<quint16> samples = samplesOf(*decoded, channels);
    // The decoder's own copy of the pixels goes before Magick++ makes its own.
    const OPJ_UINT32 decodedWidth = first.w, decodedHeight = first.h, precision = first.prec;
    // What is still needed is copied out before the reset: first and the profile buffer belong to
    // decoded and end with it.
    const bool ycc = decoded->color_space == OPJ_CLRSPC_SYCC;
    const QByteArray profile(reinterpret_cast<const char*>(decoded->icc_profile_buf),
                             decoded->icc_profile_buf ? qsizetype(decoded->icc_profile_len) : 0);
    decoded.reset();
    image.read(decodedWidth, decodedHeight, maps[channels - 1], Magick::ShortPixel, samples.data());
    image.depth(qMin(precision, 16u));
    // YCC samples went in under the RGB map unconverted, so this label is what tells Magick++
    // their real meaning.
    if (channels <= 2)
        image.colorspaceType(Magick::GRAYColorspace);
    else if (ycc)
        image.colorspaceType(Magick::Rec601YCbCrColorspace);
    if (!profile.isEmpty())
        image.profile("ICC", Magick::Blob(profile.constData(), size_t(profile.size())));
    return Jp2Read::Decoded;
}

} // namespace platform
