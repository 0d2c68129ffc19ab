#include "PicLoader.h"

#include "platform/core/GraphicsImporter.h"

#include <QFile>

namespace PicLoader {

namespace {

constexpr int kHeadBytes = 10;

bool bytesAre(const QByteArray& head, int from, const char* literal)
{
    const QByteArray expected(literal);
    return head.size() >= from + expected.size() && head.mid(from, expected.size()) == expected;
}

// The last n characters of the name, the whole name when it is shorter.
QString lastCharacters(const QString& name, int n)
{
    return name.right(n);
}

bool suffixIs(const QString& suffix, const char* literal)
{
    return suffix.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0;
}

} // namespace

FileFacts FactsOf(const QFileInfo& file)
{
    FileFacts facts;
    facts.name = file.fileName();
    facts.isFolder = file.isDir();
    // Only a regular file is opened: a pipe or a device could block or never end.
    if (facts.isFolder || !file.isFile())
        return facts;
    QFile stream(file.absoluteFilePath());
    if (stream.open(QIODevice::ReadOnly)) {
        facts.head = stream.read(kHeadBytes);
        facts.readable = stream.error() == QFileDevice::NoError;
    }
    return facts;
}

QString DetectKind(const FileFacts& facts)
{
    if (facts.isFolder || facts.isBundle || facts.isAlias)
        return QStringLiteral("NOTHING");
    if (!facts.readable)
        return QString();
    const QByteArray& head = facts.head;
    if (bytesAre(head, 0, "%PDF"))
        return QStringLiteral("PDF");
    // Camera and phone photographs start with an Exif segment, not JFIF; every
    // JPEG starts with its start-of-image marker.
    if (bytesAre(head, 6, "JFIF") || bytesAre(head, 0, "\xFF\xD8\xFF"))
        return QStringLiteral("JPEG");
    if (bytesAre(head, 1, "PNG"))
        return QStringLiteral("PNG");

    const QString suffix = lastCharacters(facts.name, 4);
    const QString suffix5 = lastCharacters(facts.name, 5);
    const QString& code = facts.typeCode;
    // Either byte order: scanners and most PC software write little-endian.
    if ((suffixIs(suffix, ".TIF") || suffixIs(suffix5, ".TIFF") || code == QLatin1String("TIFF"))
        && (bytesAre(head, 0, "MM") || bytesAre(head, 0, "II")))
        return QStringLiteral("TIFF");
    if (suffixIs(suffix, ".BMP") || code == QLatin1String("BMP") || bytesAre(head, 0, "BM"))
        return QStringLiteral("BMP");
    if (suffixIs(suffix, ".GIF") || code == QLatin1String("GIFf") || bytesAre(head, 0, "GIF"))
        return QStringLiteral("GIF");
    if (suffixIs(suffix, ".JPG") || suffixIs(suffix5, ".JPEG"))
        return QStringLiteral("JPEG");
    if (platform::GraphicsImporter::Present()
        && platform::ImporterKindOf(facts.name) != platform::ImporterKind::None)
        return QStringLiteral("FileQT");
    return QString();
}

QString GuessSpecialFileType(const QFileInfo& file)
{
    return DetectKind(FactsOf(file));
}

} // namespace PicLoader
