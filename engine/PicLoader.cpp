#include "PicLoader.h"

#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"
#include "platform/core/PictureFileReader.h"
#include "platform/core/YieldPoint.h"

namespace PicLoader {

namespace {

using platform::PictureFileFormat;

// The single-picture readers differ only in their decoder and their kind. A
// file the decoder refuses for what it would cost gives an empty list, so the
// caller says the picture cannot be read rather than showing the file's icon.
PicListRef loadSingle(const QFileInfo& file, PictureFileFormat format, const char* kind)
{
    const auto read = platform::ReadPictureFile(file.absoluteFilePath(), format);
    if (read.outcome == platform::ReadOutcome::Unreadable)
        return nullptr;
    auto list = std::make_shared<PicList>(QString::fromLatin1(kind));
    const platform::DecodedPicture& decoded = read.picture;
    list->reduction = decoded.reduction;
    if (decoded.mask)
        list->addPictureAndMask(decoded.pict, decoded.mask);
    else
        list->Add(decoded.pict);
    return list;
}

} // namespace

PicListRef LoadPictures(const QFileInfo& file)
{
    PicListRef list = ReadPictures(file);
    if (!list)
        list = GetFileIcon(file);
    return list;
}

PicListRef ReadPictures(const QFileInfo& file)
{
    const QString kind = GuessSpecialFileType(file);
    using Reader = PicListRef (*)(const QFileInfo&);
    static const std::pair<const char*, Reader> readers[] = {
        {"PDF", LoadPDF}, {"JPEG", LoadJPEG}, {"TIFF", LoadTIFF},
        {"PNG", LoadPNG}, {"BMP", Loadbmp},   {"GIF", LoadGIF},
    };
    PicListRef list;
    for (const auto& [name, reader] : readers) {
        if (!list && kind == QLatin1String(name))
            list = reader(file);
    }
    if (platform::GraphicsImporter::Present() && !list && kind == QLatin1String("FileQT"))
        list = LoadQuickTimePicture(file);
    return list;
}

PicListRef LoadJPEG(const QFileInfo& file)
{
    return loadSingle(file, PictureFileFormat::Jpeg, "JPEG");
}

PicListRef LoadTIFF(const QFileInfo& file)
{
    return loadSingle(file, PictureFileFormat::Tiff, "TIFF");
}

PicListRef LoadPNG(const QFileInfo& file)
{
    return loadSingle(file, PictureFileFormat::Png, "PNG");
}

PicListRef Loadbmp(const QFileInfo& file)
{
    return loadSingle(file, PictureFileFormat::Bmp, "BMP");
}

PicListRef LoadGIF(const QFileInfo& file)
{
    return loadSingle(file, PictureFileFormat::Gif, "GIF");
}

// Only the first page that can be drawn is read, among the first pages: the
// editor uses the first picture. A document that gives none, because it asks
// for a password or takes too long to open or to draw, is said to be
// unreadable, never shown as the file's icon.
PicListRef LoadPDF(const QFileInfo& file)
{
    const auto page = platform::PdfReader::ReadFirstPage(file.absoluteFilePath());
    if (page.outcome == platform::PdfReader::Outcome::NotADocument)
        return nullptr;
    auto list = std::make_shared<PicList>(QStringLiteral("PDF"));
    if (page.picture)
        list->Add(page.picture);
    return list;
}

PicListRef LoadQuickTimePicture(const QFileInfo& file)
{
    platform::GraphicsImporter importer;
    if (!importer.openFile(file.absoluteFilePath())) {
        // A picture over the caps is said to be unreadable, never shown as the icon.
        return importer.refused() ? std::make_shared<PicList>(QStringLiteral("QuickTime"))
                                  : nullptr;
    }
    PicListRef list;
    const int count = importer.imageCount();
    for (int i = 0; i < count; ++i) {
        importer.setImageIndex(i);
        auto picture = importer.makePicture(importer.naturalBoundsWidth(),
                                            importer.naturalBoundsHeight());
        if (picture) {
            if (!list) {
                list = std::make_shared<PicList>(QStringLiteral("QuickTime"));
                list->reduction = importer.reduction();
            }
            list->Add(std::move(picture));
        }
        platform::YieldNow();
    }
    return list;
}

} // namespace PicLoader
