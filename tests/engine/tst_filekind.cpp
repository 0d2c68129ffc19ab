/*
 * Checks how a picture file's kind is decided and what list a load then gives. The rules are first
 * tried on facts built in memory, through DetectKind; then real files are written to a temporary
 * folder and passed to GuessSpecialFileType and LoadPictures. A recognised kind does not promise a
 * picture: when decoding fails, the load falls back to the file's icon in four sizes. Whether the
 * importer is present is a process-wide switch, so it is turned on again after each test.
 */
#include "engine/PicLoader.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace picturefiles;

// The kind of a file, from its first bytes, its name and its type code.
class FileKindTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The icon source must be in place before the first load, because many cases expect the icon
    // family.
    void initTestCase()
    {
        platform::InstallFileIconProviderSource();
        UseBuiltHelpers();
    }
    // Qt Test calls this after each test function and data row, even a failed one, so
    // importerAbsent cannot leave the importer switched off for the next test.
    void cleanup() { platform::GraphicsImporter::SetPresent(true); }

    void rules_data();
    void rules();
    void files_data();
    void files();
    void importerAbsent();
    void unreadableItems();
};

// Each row gives the first bytes, the name and the type code, then the expected kind; an empty
// kind means that no rule matched.
void FileKindTest::rules_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<QString>("kind");

    // Lengths are given explicitly because the data holds zero bytes, at which the constructor
    // would otherwise stop.
    const QByteArray jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    // The E is written as \x45: directly after \x10 a plain E would be read as another hexadecimal
    // digit.
    const QByteArray exif("\xFF\xD8\xFF\xE1\x00\x10\x45xif", 10);
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0", 10);
    // The byte order mark is followed by the offset of the first directory, in that order: here
    // the bytes 0 0 0 8 give 8.
    const QByteArray mm("MM\0*\0\0\0\x08\0\0", 10);
    const QByteArray ii("II*\0\x08\0\0\0\0\0", 10);
    const QByteArray text("hello, wor");

    // Content comes before the name: the .png ending does not matter.
    QTest::newRow("pdf by content") << QByteArray("%PDF-1.7\n%") << "x.png" << "" << "PDF";
    QTest::newRow("JFIF whatever the name") << jfif << "x.dat" << "" << "JPEG";
    QTest::newRow("PNG named .gif") << png << "picture.gif" << "" << "PNG";
    // Both tests match here, BM at offset 0 and JFIF at offset 6, so the row fixes their order.
    QTest::newRow("BM before JFIF? JFIF wins") << QByteArray("BM\0\0\0\0JFIF", 10) << "x" << "" << "JPEG";
    QTest::newRow("big-endian .TIF") << mm << "scan.TIF" << "" << "TIFF";
    QTest::newRow("big-endian .tif") << mm << "scan.tif" << "" << "TIFF";
    QTest::newRow("big-endian .TIFF") << mm << "scan.TIFF" << "" << "TIFF";
    QTest::newRow("big-endian, type code") << mm << "scan.dat" << "TIFF" << "TIFF";
    // A TIFF signature is not enough by itself; the name or the type code must agree. The same
    // holds for little-endian files.
    QTest::newRow("big-endian .dat") << mm << "scan.dat" << "" << "";
    QTest::newRow("little-endian .TIF") << ii << "scan.TIF" << "" << "TIFF";
    QTest::newRow("little-endian .tiff") << ii << "scan.tiff" << "" << "TIFF";
    QTest::newRow("little-endian .dat") << ii << "scan.dat" << "" << "";
    QTest::newRow("BM whatever the name") << QByteArray("BM6\0\0\0\0\0\0\0", 10) << "x.png" << "" << "BMP";
    QTest::newRow(".bmp by name") << text << "x.bmp" << "" << "BMP";
    QTest::newRow(".BMP by name") << text << "x.BMP" << "" << "BMP";
    QTest::newRow("BMP type code") << text << "x" << "BMP" << "BMP";
    // The name alone is enough for GIF, even when the content is plain text. The failure shows
    // only at decoding, as the same name in files_data checks.
    QTest::newRow("text named notes.gif") << text << "notes.gif" << "" << "GIF";
    QTest::newRow("GIF by content") << QByteArray("GIF89a\0\0\0\0", 10) << "x" << "" << "GIF";
    QTest::newRow("GIF type code") << text << "x" << "GIFf" << "GIF";
    QTest::newRow("Exif named .jpg") << exif << "photo.jpg" << "" << "JPEG";
    QTest::newRow("Exif named .JPG") << exif << "photo.JPG" << "" << "JPEG";
    QTest::newRow("Exif named .jpeg") << exif << "photo.jpeg" << "" << "JPEG";
    // There is no JFIF at offset 6, so the three-byte start marker decides.
    QTest::newRow("Exif whatever the name") << exif << "photo.dat" << "" << "JPEG";
    QTest::newRow("start marker alone") << QByteArray("\xFF\xD8\xFF") << "x" << "" << "JPEG";
    QTest::newRow("text named .jpeg") << text << "photo.JPEG" << "" << "JPEG";
    // The third byte is 0 instead of FF, so the marker is incomplete.
    QTest::newRow("two bytes of the marker") << QByteArray("\xFF\xD8\0\0", 4) << "x" << "" << "";
    // For the importer's formats the ending decides, in either case, whatever the content.
    QTest::newRow(".psd") << text << "photo.psd" << "" << "FileQT";
    QTest::newRow(".PSD") << text << "x.PSD" << "" << "FileQT";
    QTest::newRow(".pct") << text << "x.pct" << "" << "FileQT";
    QTest::newRow(".jp2") << text << "x.jp2" << "" << "FileQT";
    QTest::newRow(".icns") << text << "set.icns" << "" << "FileQT";
    // Both the head and the name are shorter than the patterns they are compared with; this must
    // give no kind and not read past their end.
    QTest::newRow("short name") << QByteArray("GI") << "ps" << "" << "";
    QTest::newRow("empty file, no name") << QByteArray() << "" << "" << "";
    // Signatures are case-sensitive, unlike file name endings.
    QTest::newRow("bytes compared exactly") << QByteArray("%pdf-1.7\n%") << "x" << "" << "";
}

// No file stands behind these facts, so readable is set by hand.
void FileKindTest::rules()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, name);
    QFETCH(QString, typeCode);
    QFETCH(QString, kind);
    PicLoader::FileFacts facts;
    facts.readable = true;
    facts.head = head;
    facts.name = name;
    facts.typeCode = typeCode;
    QCOMPARE(PicLoader::DetectKind(facts), kind);
}

void FileKindTest::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("listType");
    QTest::addColumn<int>("count");

    const QImage opaque = Sample(false);
    const QImage alpha = Sample(true);
    QTest::newRow("PNG named .gif") << "picture.gif" << Encode(alpha, "png") << "PNG" << "PNG" << 1;
    QTest::newRow("big-endian TIFF .TIF")
        << "scan.TIF" << BigEndianTiff(alpha) << "TIFF" << "TIFF" << 1;
    QTest::newRow("little-endian TIFF .TIF")
        << "le.TIF" << Encode(alpha, "tiff") << "TIFF" << "TIFF" << 1;
    QTest::newRow("JPEG without JFIF named photo.jpeg")
        << "photo.jpeg" << JpegWithoutJfif(opaque) << "JPEG" << "JPEG" << 1;
    QTest::newRow("JPEG without JFIF named photo.dat")
        << "photo.dat" << JpegWithoutJfif(opaque) << "JPEG" << "JPEG" << 1;
    QTest::newRow("JPEG without JFIF named photo.jpg")
        << "photo.jpg" << JpegWithoutJfif(opaque) << "JPEG" << "JPEG" << 1;
    QTest::newRow("text named notes.gif") << "notes.gif" << QByteArray("plain text\n") << "GIF" << "Icon" << 4;
    QTest::newRow("text named x.bmp") << "x.bmp" << QByteArray("plain text\n") << "BMP" << "Icon" << 4;
    QTest::newRow("BMP named .dat") << "x.dat" << Encode(opaque, "bmp") << "BMP" << "BMP" << 1;
    QTest::newRow("GIF") << "x.GIF" << EncodeWithMagick(alpha, "GIF") << "GIF" << "GIF" << 1;
    // Qt could read these, but no test recognises them: the icon family.
    QTest::newRow("WebP") << "x.webp" << Encode(opaque, "webp") << "" << "Icon" << 4;
    // The .png name does not help an empty file: it gets no kind and so shows its icon.
    QTest::newRow("empty file") << "empty.png" << QByteArray() << "" << "Icon" << 4;
}

void FileKindTest::files()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, listType);
    QFETCH(int, count);
    const QFileInfo file(Write(dir.path(), name, bytes));
    QCOMPARE(PicLoader::GuessSpecialFileType(file), kind);
    const auto list = PicLoader::LoadPictures(file);
    // Stops here on a null list, before the lines below use it.
    QVERIFY(list);
    QCOMPARE(list->type, listType);
    QCOMPARE(list->Count(), count);
    if (listType == QLatin1String("Icon")) {
        // The icon family runs from the largest to the smallest, and each size carries its own
        // mask. The count checked above guarantees the four entries.
        const int sizes[] = {128, 48, 32, 16};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(list->Get(i)->width(), sizes[i]);
            QCOMPARE(list->Get(i)->height(), sizes[i]);
            QVERIFY(list->Get(i)->hasMask());
        }
    } else {
        // RGB32 holds no alpha, so this also applies to the samples that have transparency.
        QCOMPARE(list->Get(0)->image().format(), QImage::Format_RGB32);
    }
}

// One valid file is examined twice. With the importer it is FileQT; without it the .psd name
// matches nothing and the load gives the icon.
void FileKindTest::importerAbsent()
{
    const QFileInfo file(Write(dir.path(), "photo.psd", EncodeWithMagick(Sample(false), "PSD")));
    QCOMPARE(PicLoader::GuessSpecialFileType(file), QStringLiteral("FileQT"));
    platform::GraphicsImporter::SetPresent(false);
    QCOMPARE(PicLoader::GuessSpecialFileType(file), QString());
    QCOMPARE(PicLoader::LoadPictures(file)->type, QStringLiteral("Icon"));
}

// Folders, links, pipes and missing files.
void FileKindTest::unreadableItems()
{
    QDir(dir.path()).mkdir("folder.png");
    const QFileInfo folder(dir.filePath("folder.png"));
    // A folder has a kind of its own, distinct from the empty string of an unrecognised file, and
    // its picture-like name is ignored.
    QCOMPARE(PicLoader::GuessSpecialFileType(folder), QStringLiteral("NOTHING"));
    QCOMPARE(PicLoader::LoadPictures(folder)->type, QStringLiteral("Icon"));

    // A link is followed: its target's content and its own name decide.
    const QString target = Write(dir.path(), "target.dat", Encode(Sample(false), "png"));
    QVERIFY(QFile::link(target, dir.filePath("link.bmp")));
    const QFileInfo link(dir.filePath("link.bmp"));
    QCOMPARE(PicLoader::GuessSpecialFileType(link), QStringLiteral("PNG"));
    QCOMPARE(PicLoader::LoadPictures(link)->type, QStringLiteral("PNG"));
    // A link to a folder counts as a folder.
    QVERIFY(QFile::link(dir.filePath("folder.png"), dir.filePath("folderlink")));
    QCOMPARE(PicLoader::GuessSpecialFileType(QFileInfo(dir.filePath("folderlink"))),
             QStringLiteral("NOTHING"));

    // A pipe named like a picture is never opened (it would block).
    const QString pipe = dir.filePath("pipe.gif");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The name alone would give GIF, so the empty result shows that the item's type is checked
    // first.
    QCOMPARE(PicLoader::GuessSpecialFileType(QFileInfo(pipe)), QString());

    // A missing file has no icon: nothing at all, and the caller says it cannot read it.
    const QFileInfo missing(dir.filePath("missing.jpg"));
    QCOMPARE(PicLoader::GuessSpecialFileType(missing), QString());
    // Null here, unlike the unreadable file below, which exists and so still has an icon.
    QVERIFY(!PicLoader::LoadPictures(missing));

    const QString locked = Write(dir.path(), "locked.png", Encode(Sample(false), "png"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // The super-user can open the file despite its permissions. The skip leaves the function, so
    // this part comes last, after the other checks have run.
    if (QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("running as root: permissions are not enforced");
    QCOMPARE(PicLoader::GuessSpecialFileType(QFileInfo(locked)), QString());
    QCOMPARE(PicLoader::LoadPictures(QFileInfo(locked))->type, QStringLiteral("Icon"));
}

QTEST_MAIN(FileKindTest)
#include "tst_filekind.moc"
