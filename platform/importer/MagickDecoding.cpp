#include "MagickDecoding.h"

#include "Jp2Reader.h"
#include "MagickToSrgb.h"

#include "platform/core/ImporterHeader.h"
#include "platform/core/PictureFileReader.h"

#include <Magick++.h>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace platform {

namespace {

// A Photoshop file of a hundred megapixels with its layers stays below this.
constexpr qint64 kMaxImporterFileBytes = qint64(1) << 30;

// The Magick++ decoder of each kind.
const char* magickCoderFor(ImporterKind kind)
{
    switch (kind) {
    case ImporterKind::Psd:
        return "PSD";
    case ImporterKind::Pict:
        return "PICT";
    case ImporterKind::Jp2:
        return "JP2";
    case ImporterKind::Icns:
    case ImporterKind::None:
        break;
    }
    return nullptr;
}

// Whether the header announces a picture over our caps, beyond Magick++'s
// limits, or what only a crafted file announces. Magick++ refuses some of
// those with an error that does not tell their size from damage, so they are
// judged here first; a header that cannot be parsed is left to Magick++.
bool announcedRefused(ImporterKind kind, const HeaderSize& header)
{
    return AnnouncedTooLarge(kind, header) || AnnouncesOnlyHostile(kind, header);
}

// Magick++ keeps its pixels within the helper's bound on memory; beyond it,
// in its pixel cache on disk, in the helper's own temporary folder.
void initialiseMagick()
{
    static const bool done = [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::memory(256ull << 20);
        Magick::ResourceLimits::map(2ull << 30);
        Magick::ResourceLimits::disk(2ull << 30);
        Magick::ResourceLimits::width(kMaxImporterSide);
        Magick::ResourceLimits::height(kMaxImporterSide);
        Magick::ResourceLimits::area(static_cast<MagickCore::MagickSizeType>(kMaxPicturePixels));
        Magick::ResourceLimits::listLength(256);
        return true;
    }();
    (void)done;
}

// Reads the whole file into a blob that Magick++ takes over without a copy.
bool readBlob(const QString& path, Magick::Blob& blob)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0 || size > kMaxImporterFileBytes)
        return false;
    auto data = std::make_unique<char[]>(static_cast<size_t>(size));
    if (file.read(data.get(), size) != size)
        return false;
    blob.updateNoCopy(data.release(), static_cast<size_t>(size), Magick::Blob::NewAllocator);
    return true;
}

// A JPEG 2000 file, at a lower resolution when it is large. One that
// announces a picture over the caps is said to be unreadable, never shown as
// the icon.
ImporterOutcome decodeJp2(const QString& path, const HeaderSize& header, QImage& out, int& reduction)
{
    try {
        Magick::Image image;
        image.quiet(true);
        switch (ReadJp2(path, image, reduction)) {
        case Jp2Read::Decoded:
            break;
        case Jp2Read::Refused:
            return ImporterOutcome::Refused;
        case Jp2Read::Unreadable:
            return AnnouncedTooLarge(ImporterKind::None, header) ? ImporterOutcome::Refused
                                                                 : ImporterOutcome::Unreadable;
        }
        out = MagickImageToSrgb(image);
        return out.isNull() ? ImporterOutcome::Unreadable : ImporterOutcome::Decoded;
    } catch (const Magick::Exception&) {
        return ImporterOutcome::Unreadable;
    }
}

// The composite of a layered file, or the one picture of the others.
ImporterOutcome decodeWithMagick(const Magick::Blob& blob, const char* coder, QImage& out)
{
    try {
        Magick::Image header;
        header.quiet(true);
        header.magick(coder);
        header.ping(blob);
        if (!PictureSizeAllowed(header.columns(), header.rows()))
            return header.columns() > 0 && header.rows() > 0 ? ImporterOutcome::Refused
                                                              : ImporterOutcome::Unreadable;
        Magick::Image image;
        image.quiet(true);
        image.magick(coder);
        image.subImage(0);
        image.subRange(1);
        image.read(blob);
        if (!PictureSizeAllowed(image.columns(), image.rows()))
            return ImporterOutcome::Unreadable;
        out = MagickImageToSrgb(image);
        return out.isNull() ? ImporterOutcome::Unreadable : ImporterOutcome::Decoded;
    } catch (const Magick::Exception&) {
        return ImporterOutcome::Unreadable;
    }
}

} // namespace

ImporterOutcome DecodeWithMagick(const QString& path, QImage& image, int& reduction)
{
    reduction = 1;
    const ImporterKind kind = ImporterKindOf(QFileInfo(path).fileName());
    const char* coder = magickCoderFor(kind);
    if (!coder)
        return ImporterOutcome::Unreadable;
    initialiseMagick();
    Magick::Blob blob;
    if (!readBlob(path, blob))
        return ImporterOutcome::Unreadable;
    const HeaderSize header =
        ReadImporterHeader(kind, static_cast<const uchar*>(blob.data()), qint64(blob.length()));
    if (announcedRefused(kind, header))
        return ImporterOutcome::Refused;
    if (kind == ImporterKind::Jp2) {
        blob = Magick::Blob();
        return decodeJp2(path, header, image, reduction);
    }
    return decodeWithMagick(blob, coder, image);
}

} // namespace platform
