/*
 * Loads the interface pictures on demand and caches them. The picture list macro is expanded twice
 * here, into the accessors and into the table of them, so both stay in step. An accessor goes
 * through Get to Read, which asks for the folder anew on each attempt until a picture is loaded.
 */
#include "InterfacePictures.h"

#include "platform/core/NilObjectException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

// The reader is chosen by the extension, never guessed from the content.
QByteArray FormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Gives the format name for the reader: "Crop.jpg" gives "jpeg", "LineTop.png" gives "png".
    return suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1();
}

platform::PictureRef Read(const QString& fileName)
{
    const QString path = QDir(InterfacePicturesFolder()).filePath(fileName);
    if (!QFileInfo(path).isFile())
        return nullptr;
    QImageReader reader(path, FormatOf(fileName));
    // Without this Qt could fall back on the content; now a file whose data does not match its
    // extension fails to load and gives nullptr.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return platform::Picture::FromImage(image);
}

// A slot is filled by the first load that succeeds and is final; a failed load
// leaves it empty so that the next call tries again.
platform::PictureRef Get(platform::PictureRef& slot, const QString& fileName)
{
    if (!slot)
        slot = Read(fileName);
    return slot;
}

} // namespace

// Each expansion has its own static slot, so one picture's failure leaves the others alone.
#define TAMBLORIN_DEFINE_PICTURE(name, file)                                   \
    platform::PictureRef name()                                                \
    {                                                                          \
        static platform::PictureRef slot;                                      \
        return Get(slot, QStringLiteral(file));                                \
    }
TAMBLORIN_INTERFACE_PICTURES(TAMBLORIN_DEFINE_PICTURE)
#undef TAMBLORIN_DEFINE_PICTURE

const QList<InterfacePictureEntry>& InterfacePictureTable()
{
#define TAMBLORIN_PICTURE_ROW(name, file) {QStringLiteral(#name), QStringLiteral(file), &name},
    // Only the accessors' addresses are stored, so building the table loads no picture.
    static const QList<InterfacePictureEntry> table{TAMBLORIN_INTERFACE_PICTURES(TAMBLORIN_PICTURE_ROW)};
#undef TAMBLORIN_PICTURE_ROW
    return table;
}

QString InterfacePicturesFolder()
{
    // The override is looked at first, so with one set no application object is needed.
    if (!folderOverride().isEmpty())
        return folderOverride();
    if (!QCoreApplication::instance())
        throw platform::NilObjectException("no application object: the executable's folder is unknown");
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

void SetInterfacePicturesFolderForTests(const QString& folder)
{
    // Pictures already loaded stay in their slots; the new folder affects only those still empty.
    folderOverride() = folder;
}
