#include "MagickToSrgb.h"

#include "PictureFileReader.h"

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

// Whether the embedded profile describes sRGB itself, so that converting
// through it would only cost time.
bool isSrgbProfile(const Magick::Blob& profile)
{
    const QColorSpace space = QColorSpace::fromIccProfile(
        QByteArray::fromRawData(static_cast<const char*>(profile.data()), qsizetype(profile.length())));
    return space == QColorSpace::SRgb;
}

// Through the embedded profile, when there is one that can be used.
void convertThroughProfile(Magick::Image& image)
{
    const Magick::Blob embedded = image.iccColorProfile();
    if (embedded.length() == 0 || isSrgbProfile(embedded))
        return;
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
    convertThroughProfile(image);
    // Without a profile, CMYK, Lab and the other models are converted by
    // their definitions. Grey is written out as equal red, green and blue.
    const Magick::ColorspaceType space = image.colorSpace();
    if (space != Magick::sRGBColorspace && space != Magick::GRAYColorspace)
        image.colorSpace(Magick::sRGBColorspace);
    const qint64 w = image.columns();
    const qint64 h = image.rows();
    if (!PictureSizeAllowed(w, h))
        return {};
    QImage out(int(w), int(h), QImage::Format_ARGB32);
    if (out.isNull())
        return {};
    const char* map = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "BGRA" : "ARGB";
    for (int y = 0; y < out.height(); ++y)
        image.write(0, y, size_t(w), 1, map, Magick::CharPixel, out.scanLine(y));
    return out;
}

} // namespace platform
