#include "MagickToSrgb.h"

#include "platform/core/PictureFileReader.h"
#include "platform/core/SrgbConversion.h"

#include <Magick++.h>
#include <QColorSpace>

namespace platform {

namespace {

const Magick::Blob& srgbProfile()
{
    static const QByteArray bytes = QColorSpace(QColorSpace::SRgb).iccProfile();
    static const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
    return blob;
}

bool isRgbOrGrey(const Magick::Image& image)
{
    const Magick::ColorspaceType space = image.colorSpace();
    return space == Magick::sRGBColorspace || space == Magick::GRAYColorspace;
}

// The embedded profile as Qt can apply it: matrix and curves over RGB or
// grey pixels. Qt converts those several times faster than Magick++ does.
QColorSpace qtColourSpace(const Magick::Image& image, const Magick::Blob& profile)
{
    if (profile.length() == 0 || !isRgbOrGrey(image))
        return {};
    return QColorSpace::fromIccProfile(QByteArray::fromRawData(
        static_cast<const char*>(profile.data()), qsizetype(profile.length())));
}

// Through Magick++ for the profiles Qt cannot apply: CMYK, tables, Lab.
void convertThroughProfile(Magick::Image& image)
{
    try {
        image.profile("ICC", srgbProfile());
    } catch (const Magick::Exception&) {
        // A damaged profile, or one that does not fit the picture: the colours
        // stay as stored, as viewers show them.
    }
}

} // namespace

QImage MagickImageToSrgb(Magick::Image& image)
{
    const Magick::Blob embedded = image.iccColorProfile();
    const QColorSpace space = qtColourSpace(image, embedded);
    if (embedded.length() > 0 && !space.isValid())
        convertThroughProfile(image);
    // Without a usable profile, CMYK, Lab and the other models are converted
    // by their definitions.
    if (!isRgbOrGrey(image))
        image.colorSpace(Magick::sRGBColorspace);
    // Grey is the red channel: the Photoshop decoder leaves green and blue
    // white in a grey file with a profile.
    const bool grey = image.colorSpace() == Magick::GRAYColorspace;
    const qint64 w = image.columns();
    const qint64 h = image.rows();
    if (!PictureSizeAllowed(w, h))
        return {};
    QImage out(int(w), int(h), QImage::Format_ARGB32);
    if (out.isNull())
        return {};
    const char* map = grey ? (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "RRRA" : "ARRR")
                           : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB");
    for (int y = 0; y < out.height(); ++y)
        image.write(0, y, size_t(w), 1, map, Magick::CharPixel, out.scanLine(y));
    out.setColorSpace(space);
    ConvertToSrgb(out);
    return out;
}

} // namespace platform
