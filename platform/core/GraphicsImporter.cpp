#include "GraphicsImporter.h"

#include "ChildPicture.h"
#include "PictureFileReader.h"
#include "SrgbConversion.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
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

// Enough of a file for its header boxes, wherever a JP2 file puts them.
constexpr qint64 kHeaderBytes = qint64(1) << 20;

HeaderSize announcedBy(const QString& path, ImporterKind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kHeaderBytes);
    return ReadImporterHeader(kind, reinterpret_cast<const uchar*>(head.constData()), head.size());
}

// Decodes the file with Magick++ in the importer's decoder, within the
// budget its header sets. What the header announces over the caps, or what
// only a crafted file announces, is refused at once; a file that takes
// longer than its budget, or that crashes the decoder, is refused too: the
// picture is said to be unreadable.
bool decodeApart(const QString& path, ImporterKind kind, std::vector<QImage>& images, bool& refused,
                 int& reduction)
{
    const HeaderSize header = announcedBy(path, kind);
    if (AnnouncedTooLarge(kind, header) || AnnouncesOnlyHostile(kind, header)) {
        refused = true;
        return false;
    }
    HelperJob job;
    job.program = HelperProgram(decoderSet(), QStringLiteral("tamblorin-importer"));
    job.role = "The picture importer's decoder";
    job.lost = "Photoshop, PICT and JPEG 2000 files cannot be read.";
    job.file = path;
    job.cpuBudgetMs = ImporterBudgetMs(kind, header);
    const ChildPicture decoded = RunHelper(job);
    if (decoded.status != ChildPicture::Status::Done) {
        // Nothing is decoded here instead: a file could hold the program for good.
        refused = true;
        return false;
    }
    switch (ImporterOutcome(decoded.outcome)) {
    case ImporterOutcome::Decoded:
        if (decoded.image.isNull())
            return false;
        images.push_back(decoded.image);
        reduction = int(decoded.reduction);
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

bool GraphicsImporter::openFile(const QString& path)
{
    images_.clear();
    index_ = 0;
    refused_ = false;
    reduction_ = 1;
    switch (const ImporterKind kind = ImporterKindOf(QFileInfo(path).fileName())) {
    case ImporterKind::Psd:
    case ImporterKind::Pict:
    case ImporterKind::Jp2:
        return decodeApart(path, kind, images_, refused_, reduction_);
    case ImporterKind::Icns:
        return decodeIcns(path, images_, refused_);
    case ImporterKind::None:
        break;
    }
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

namespace platform {

double ImporterMsPerMegapixel(ImporterKind kind, qint64 bitsPerSample)
{
    const bool deep = bitsPerSample > 8;
    switch (kind) {
    case ImporterKind::Psd:
        return deep ? 120 : 60;
    case ImporterKind::Pict:
        return 300;
    case ImporterKind::Jp2:
        return deep ? 900 : 500;
    case ImporterKind::Icns:
    case ImporterKind::None:
        break;
    }
    return 0;
}

qint64 ImporterBudgetMs(ImporterKind kind, const HeaderSize& header)
{
    if (!header.known())
        return kHelperBaseBudgetMs;
    // The costs are measured on three components; a grey picture costs no less.
    const double components = double(qMax<qint64>(header.components, 3)) / 3.0;
    // A JPEG 2000 file is decoded at the size its resolutions allow; when
    // they are not known, at full size.
    qint64 pixels = header.width * header.height;
    if (kind == ImporterKind::Jp2 && header.resolutions > 0) {
        const int reduction = Jp2Reduction(header.width, header.height, header.resolutions);
        pixels = Jp2ReducedSide(header.width, reduction) * Jp2ReducedSide(header.height, reduction);
    }
    return HelperBudgetMs(ImporterMsPerMegapixel(kind, header.bitsPerSample) * components, pixels);
}

} // namespace platform
