#include "GraphicsImporter.h"

#include "ChildPicture.h"
#include "ImporterHeader.h"
#include "Jp2Reader.h"
#include "MagickToSrgb.h"
#include "PictureFileReader.h"
#include "SrgbConversion.h"

#include <Magick++.h>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QtDebug>
#include <memory>
#include <utility>

namespace platform {

namespace {

bool& importerPresent()
{
    static bool present = true;
    return present;
}

QString& decoderSet()
{
    static QString program;
    return program;
}

// An icon file holds a few dozen entries. Qt's reader takes some 35 us over
// each entry before it gives the first image: a file of a hundred thousand
// tiny entries would hold the program for seconds.
constexpr int kMaxIconEntries = 1024;

// A Photoshop file of a hundred megapixels with its layers stays below this.
constexpr qint64 kMaxImporterFileBytes = qint64(1) << 30;
// The widest and tallest picture Magick++ is allowed to read.
constexpr qint64 kMaxImporterSide = 65535;

// A Magick++ decoder, and the reader of the size its files announce.
struct MagickCoder {
    const char* name;
    HeaderSize (*headerSize)(const uchar* data, qint64 size);
};

// The Magick++ decoder for a suffix, or nullptr when Magick++ does not read it.
const MagickCoder* magickCoderFor(const QString& suffix)
{
    static const std::pair<const char*, MagickCoder> coders[] = {
        {"psd", {"PSD", PsdHeaderSize}},
        {"pct", {"PICT", PictHeaderSize}},
        {"jp2", {"JP2", Jp2HeaderSize}},
    };
    for (const auto& [ending, coder] : coders) {
        if (suffix.compare(QLatin1String(ending), Qt::CaseInsensitive) == 0)
            return &coder;
    }
    return nullptr;
}

// Whether the header announces a picture over our caps or beyond Magick++'s
// limits. Magick++ refuses some of those with an error that does not tell
// their size from damage, so they are judged here first; a header that
// cannot be parsed is left to Magick++.
bool announcedTooLarge(const MagickCoder& coder, const Magick::Blob& blob)
{
    const HeaderSize size =
        coder.headerSize(static_cast<const uchar*>(blob.data()), qint64(blob.length()));
    return size.known()
        && (!PictureSizeAllowed(size.width, size.height) || size.width > kMaxImporterSide
            || size.height > kMaxImporterSide);
}

void initialiseMagick()
{
    static const bool done = [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::memory(512ull << 20);
        Magick::ResourceLimits::map(1ull << 30);
        Magick::ResourceLimits::disk(1ull << 30);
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

// The picture as Qt holds it, in sRGB: the importer's one step from Magick++ to Qt.
bool addConverted(Magick::Image& image, std::vector<QImage>& images)
{
    QImage out = MagickImageToSrgb(image);
    if (out.isNull())
        return false;
    images.push_back(std::move(out));
    return true;
}

// A JPEG 2000 file, at a lower resolution when it is large.
bool decodeJp2(const QString& path, const MagickCoder& coder, std::vector<QImage>& images,
               bool& refused)
{
    initialiseMagick();
    Magick::Blob blob;
    if (!readBlob(path, blob))
        return false;
    try {
        Magick::Image image;
        image.quiet(true);
        switch (ReadJp2(path, image)) {
        case Jp2Read::Decoded:
            break;
        case Jp2Read::Refused:
            refused = true;
            return false;
        case Jp2Read::Unreadable:
            // One that announces a picture over the caps is said to be
            // unreadable, never shown as the icon.
            refused = announcedTooLarge(coder, blob);
            return false;
        }
        return addConverted(image, images);
    } catch (const Magick::Exception&) {
        return false;
    }
}

// The composite of a layered file, or the one picture of the others. refused
// tells a picture over the caps from a file that cannot be decoded.
bool decodeWithMagick(const QString& path, const MagickCoder& coder, std::vector<QImage>& images,
                      bool& refused)
{
    initialiseMagick();
    Magick::Blob blob;
    if (!readBlob(path, blob))
        return false;
    if (announcedTooLarge(coder, blob)) {
        refused = true;
        return false;
    }
    try {
        Magick::Image header;
        header.quiet(true);
        header.magick(coder.name);
        header.ping(blob);
        if (!PictureSizeAllowed(header.columns(), header.rows())) {
            refused = header.columns() > 0 && header.rows() > 0;
            return false;
        }

        Magick::Image image;
        image.quiet(true);
        image.magick(coder.name);
        image.subImage(0);
        image.subRange(1);
        image.read(blob);
        return PictureSizeAllowed(image.columns(), image.rows()) && addConverted(image, images);
    } catch (const Magick::Exception&) {
        return false;
    }
}

// Decodes the file with Magick++ in the importer's decoder, a process of its
// own stopped at the deadline. A file that takes longer, or that crashes the
// decoder, is refused: the picture is said to be unreadable.
bool decodeApart(const QString& path, std::vector<QImage>& images, bool& refused)
{
    const QString decoder = HelperProgram(decoderSet(), QStringLiteral("tamblorin-importer"));
    const ChildPicture decoded = RunPictureChild(decoder, {QFileInfo(path).absoluteFilePath()});
    if (decoded.status == ChildPicture::Status::NotStarted) {
        // Nothing is decoded here instead: a file could hold the program for good.
        qWarning().noquote() << "The picture importer's decoder" << decoder
                             << "cannot be started: Photoshop, PICT and JPEG 2000 files cannot be read.";
        refused = true;
        return false;
    }
    if (decoded.status != ChildPicture::Status::Done) {
        refused = true;
        return false;
    }
    switch (ImporterOutcome(decoded.outcome)) {
    case ImporterOutcome::Decoded:
        if (decoded.image.isNull())
            return false;
        images.push_back(decoded.image);
        return true;
    case ImporterOutcome::Refused:
        refused = true;
        return false;
    case ImporterOutcome::Unreadable:
        return false;
    }
    return false;
}

// The size each image of the reader announces in the file's own entries,
// found by its type and its rank among the entries of that type; unknown for
// an image the walk over the entries does not see.
class IcnsSizes {
public:
    explicit IcnsSizes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::vector<IcnsEntry> entries = ReadIcnsEntries(file);
        entries_ = qsizetype(entries.size());
        for (const IcnsEntry& entry : entries)
            byType_[entry.type].push_back(entry.size);
    }

    // How many entries the file holds, as far as they can be walked.
    qsizetype entries() const { return entries_; }

    HeaderSize next(const QByteArray& type)
    {
        const auto sizes = byType_.constFind(type);
        const size_t rank = size_t(seen_[type]++);
        if (sizes == byType_.cend() || rank >= sizes->size())
            return {};
        return (*sizes)[rank];
    }

private:
    QHash<QByteArray, std::vector<HeaderSize>> byType_;
    QHash<QByteArray, int> seen_;
    qsizetype entries_ = 0;
};

// Every image of an icon file, as long as they stay within the file's budget;
// an image over the caps is left out. refused: every image was left out for
// its size, or the file holds too many entries to be read.
bool decodeIcns(const QString& path, std::vector<QImage>& images, bool& refused)
{
    UseReaderAllocationLimit();
    IcnsSizes sizes(path);
    if (sizes.entries() > kMaxIconEntries) {
        refused = true;
        return false;
    }
    QImageReader reader(path, "icns");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return false;
    const int count = reader.imageCount();
    int tooLarge = 0;
    qint64 spent = 0;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i))
            break;
        // The reader names an image by its type, after the variant it belongs to.
        const HeaderSize announced = sizes.next(reader.subType().right(4));
        if (announced.known() && !PictureSizeAllowed(announced.width, announced.height)) {
            ++tooLarge;
            continue;
        }
        if (announced.known() && spent + announced.width * announced.height > kMaxFilePixels)
            break;
        QImage image;
        if (!reader.read(&image) || image.isNull())
            continue;
        if (!PictureSizeAllowed(image.width(), image.height())) {
            ++tooLarge;
            continue;
        }
        spent += qint64(image.width()) * image.height();
        if (spent > kMaxFilePixels)
            break;
        ConvertToSrgb(image);
        images.push_back(std::move(image));
    }
    refused = images.empty() && count > 0 && tooLarge == count;
    return !images.empty();
}

// Transparent parts become white, as the importer draws its pictures.
QImage flattenedOnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return ToPictureFormat(image);
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            auto over = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
            line[x] = qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
        }
    }
    out.reinterpretAsFormat(QImage::Format_RGB32);
    return out;
}

} // namespace

bool GraphicsImporter::Present()
{
    return importerPresent();
}

void GraphicsImporter::SetPresent(bool present)
{
    importerPresent() = present;
}

void GraphicsImporter::SetDecoder(const QString& program)
{
    decoderSet() = program;
}

ImporterOutcome DecodeWithMagick(const QString& path, QImage& image)
{
    const MagickCoder* coder = magickCoderFor(QFileInfo(path).suffix());
    std::vector<QImage> images;
    bool refused = false;
    const bool decoded = coder && (qstrcmp(coder->name, "JP2") == 0
                                       ? decodeJp2(path, *coder, images, refused)
                                       : decodeWithMagick(path, *coder, images, refused));
    if (!decoded || images.empty())
        return refused ? ImporterOutcome::Refused : ImporterOutcome::Unreadable;
    image = std::move(images.front());
    return ImporterOutcome::Decoded;
}

bool GraphicsImporter::openFile(const QString& path)
{
    images_.clear();
    index_ = 0;
    refused_ = false;
    const QString suffix = QFileInfo(path).suffix();
    if (magickCoderFor(suffix))
        return decodeApart(path, images_, refused_);
    if (suffix.compare(QLatin1String("icns"), Qt::CaseInsensitive) == 0)
        return decodeIcns(path, images_, refused_);
    return false;
}

const QImage* GraphicsImporter::selected() const
{
    if (index_ < 0 || index_ >= imageCount())
        return nullptr;
    return &images_[size_t(index_)];
}

int GraphicsImporter::naturalBoundsWidth() const
{
    const QImage* image = selected();
    return image ? image->width() : 0;
}

int GraphicsImporter::naturalBoundsHeight() const
{
    const QImage* image = selected();
    return image ? image->height() : 0;
}

PictureRef GraphicsImporter::makePicture(int width, int height) const
{
    const QImage* image = selected();
    if (!image || !PictureSizeAllowed(width, height))
        return nullptr;
    QImage flat = flattenedOnWhite(*image);
    if (flat.size() != QSize(width, height))
        flat = flat.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<Picture>(flat);
}

} // namespace platform
