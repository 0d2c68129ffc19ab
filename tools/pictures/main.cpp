// Draws the interface pictures into the resources folder given on the command
// line, and the desktop's application icons into the icon theme folder after it.
#include "GeneratedPicture.h"

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSet>
#include <cstdio>

namespace {

// Saves one picture under folder and returns false, after a message on stderr, when the directory
// or the file cannot be written.
bool Write(const QDir& folder, const GeneratedPicture& picture)
{
    const QString path = folder.filePath(picture.fileName);
    // The directory is taken from the full path, so a file name with subfolders gets them created
    // too; mkpath also succeeds when they already exist.
    if (!QFileInfo(path).dir().mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    const QString suffix = QFileInfo(picture.fileName).suffix().toLower();
    QImage image = picture.image;
    const bool keepsAlpha = suffix == QLatin1String("png") || suffix == QLatin1String("tiff");
    // JPEG has no alpha channel, so every suffix but png and tiff is reduced to opaque RGB.
    image = image.convertToFormat(keepsAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Icons carry no colour profile.
    image.setColorSpace(QColorSpace());
    QImageWriter writer(path, suffix == QLatin1String("jpg") ? "jpeg" : suffix.toLatin1());
    if (suffix == QLatin1String("jpg"))
        writer.setQuality(95);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt removes the options it knows from argc, so the count below sees only the program's own
    // arguments.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <icon theme folder>\n", argv[0]);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    // All pictures are drawn while this list is built, before the first file is written.
    const QList<std::pair<QDir, QList<GeneratedPicture>>> sets{
        {resources, ButtonIcons() + ToolIcons() + Backgrounds() + SliderPieces()},
        {theme, DesktopIcons()},
    };
    for (const auto& [folder, pictures] : sets) {
        // Names must be unique within one folder only; both sets may use the same name.
        QSet<QString> seen;
        for (const GeneratedPicture& picture : pictures) {
            if (picture.image.isNull() || seen.contains(picture.fileName)) {
                std::fprintf(stderr, "bad or repeated picture %s\n", qPrintable(picture.fileName));
                // Stops at the first bad picture, leaving the files already written in place.
                return 1;
            }
            seen.insert(picture.fileName);
            if (!Write(folder, picture))
                return 1;
        }
    }
    return 0;
}
