#include "engine/PicLoader.h"
#include "platform/core/PdfReader.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace picturefiles;

namespace {

QByteArray cut(const QByteArray& bytes, int keep)
{
    return bytes.left(keep);
}

// Every 13th byte past the first 16 inverted: the kind stays recognisable,
// the body is garbage.
QByteArray flipped(QByteArray bytes)
{
    for (qsizetype i = 16; i < bytes.size(); i += 13)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

void putBig16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToBigEndian<quint16>(value, bytes.data() + at);
}

void putBig32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, bytes.data() + at);
}

QByteArray pngAnnouncing(QByteArray png, quint32 width, quint32 height)
{
    putBig32(png, 16, width);
    putBig32(png, 20, height);
    putBig32(png, 29, Crc32(png.mid(12, 17)));
    return png;
}

QByteArray jpegAnnouncing(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    putBig16(jpeg, sof + 5, height);
    putBig16(jpeg, sof + 7, width);
    return jpeg;
}

QByteArray bmpAnnouncing(QByteArray bmp, qint32 width, qint32 height)
{
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

QByteArray gifAnnouncing(QByteArray gif, quint16 width, quint16 height)
{
    qToLittleEndian<quint16>(width, gif.data() + 6);
    qToLittleEndian<quint16>(height, gif.data() + 8);
    return gif;
}

// The width and length entries of the first directory of a big-endian TIFF.
QByteArray tiffAnnouncing(QByteArray tiff, quint32 size)
{
    const quint32 ifd = qFromBigEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromBigEndian<quint16>(tiff.constData() + ifd);
    for (quint16 i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        const quint16 tag = qFromBigEndian<quint16>(tiff.constData() + entry);
        if (tag != 256 && tag != 257)
            continue;
        putBig16(tiff, entry + 2, 4); // LONG
        putBig32(tiff, entry + 8, size);
    }
    return tiff;
}

QByteArray psdAnnouncing(QByteArray psd, quint32 width, quint32 height)
{
    putBig32(psd, 14, height);
    putBig32(psd, 18, width);
    return psd;
}

QByteArray pictAnnouncing(QByteArray pict, quint16 size)
{
    putBig16(pict, 518, size);
    putBig16(pict, 520, size);
    return pict;
}

// The image header box of a JP2 file: height, then width.
QByteArray jp2Announcing(QByteArray jp2, quint32 width, quint32 height)
{
    const qsizetype ihdr = jp2.indexOf("ihdr");
    putBig32(jp2, ihdr + 4, height);
    putBig32(jp2, ihdr + 8, width);
    return jp2;
}

// The image extent of a raw codestream's SIZ segment, its offsets kept.
QByteArray j2kAnnouncing(QByteArray j2k, quint32 width, quint32 height)
{
    putBig32(j2k, 8, width + qFromBigEndian<quint32>(j2k.constData() + 16));
    putBig32(j2k, 12, height + qFromBigEndian<quint32>(j2k.constData() + 20));
    return j2k;
}

QByteArray pdfPagesOf(QByteArray pdf, const char* box)
{
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[[^\\]]*\\]"));
    return QString::fromLatin1(pdf).replace(mediaBox, QString::fromLatin1(box)).toLatin1();
}

QByteArray icnsEntryLength(QByteArray icns, quint32 length)
{
    putBig32(icns, 12, length);
    return icns;
}

// What a load gave, in one word: the list's kind and its count, or "nil".
QString outcome(const PicLoader::PicListRef& list)
{
    if (!list)
        return QStringLiteral("nil");
    return QStringLiteral("%1 %2").arg(list->type).arg(list->Count());
}

} // namespace

// Damaged files made from good ones: each gives the stated outcome, never a
// crash, a hang or a huge allocation.
class DamagedFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        platform::InstallFileIconProviderSource();
        UseBuiltHelpers();
    }
    void table_data();
    void table();
};

void DamagedFilesTest::table_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QImage photo(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 255));
    QImage withAlpha = photo.convertToFormat(QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, 0);

    const QByteArray jpeg = Encode(photo, "jpeg");
    const QByteArray png = Encode(withAlpha, "png");
    // 16-bit RGB whose black is transparent: Qt's own reader garbles it.
    const QByteArray png16 = PngWithChunk(Encode(photo.convertToFormat(QImage::Format_RGBX64), "png"),
                                          "tRNS", QByteArray(6, '\0'));
    const QByteArray bmp = Encode(photo, "bmp");
    const QByteArray gif = EncodeWithMagick(withAlpha, "GIF");
    const QByteArray tiff = BigEndianTiff(withAlpha);
    const QByteArray pdf = Pdf(2);
    const QByteArray psd = EncodeWithMagick(photo, "PSD");
    const QByteArray pict = EncodeWithMagick(photo, "PICT");
    const QByteArray jp2 = EncodeWithMagick(photo, "JP2");
    const QByteArray j2k = EncodeWithMagick(photo, "J2K");
    const QByteArray icns = Icns();

    struct Row {
        const char* label;
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    const Row rows[] = {
        // JPEG: the decoder fills what a cut file lacks.
        {"JPEG cut in half", "a.jpg", cut(jpeg, jpeg.size() / 2), "JPEG 1"},
        {"JPEG cut to its header", "a.jpg", cut(jpeg, 12), "Icon 4"},
        {"JPEG flipped bytes", "a.jpg", flipped(jpeg), "Icon 4"},
        // Even an eighth of it would walk a hundred million blocks: refused.
        {"JPEG 65535 x 65535", "a.jpg", jpegAnnouncing(jpeg, 65535, 65535), "JPEG 0"},
        {"PNG cut in half", "a.png", cut(png, png.size() / 2), "Icon 4"},
        {"PNG cut to its signature", "a.png", cut(png, 12), "Icon 4"},
        {"PNG flipped bytes", "a.png", flipped(png), "Icon 4"},
        // A size over the caps is refused: the caller says the picture cannot be read.
        {"PNG 1000000 x 1000000", "a.png", pngAnnouncing(png, 1000000, 1000000), "PNG 0"},
        {"PNG 0 x 0", "a.png", pngAnnouncing(png, 0, 0), "Icon 4"},
        // Read by libpng itself: the same outcomes.
        {"16-bit PNG with a transparent colour", "a.png", png16, "PNG 1"},
        {"16-bit PNG with a transparent colour cut in half", "a.png", cut(png16, png16.size() / 2), "Icon 4"},
        {"16-bit PNG with a transparent colour flipped bytes", "a.png", flipped(png16), "Icon 4"},
        {"16-bit PNG with a transparent colour 1000000 x 1000000", "a.png",
         pngAnnouncing(png16, 1000000, 1000000), "PNG 0"},
        // BMP and GIF: like JPEG, the rows a cut file lacks are left blank.
        {"BMP cut in half", "a.bmp", cut(bmp, bmp.size() / 2), "BMP 1"},
        {"BMP cut to its header", "a.bmp", cut(bmp, 12), "Icon 4"},
        {"BMP flipped bytes", "a.bmp", flipped(bmp), "Icon 4"},
        {"BMP 100000 x 100000", "a.bmp", bmpAnnouncing(bmp, 100000, 100000), "Icon 4"},
        {"BMP negative width", "a.bmp", bmpAnnouncing(bmp, -64, 48), "Icon 4"},
        {"BMP 12000 x 9000", "a.bmp", bmpAnnouncing(bmp, 12000, 9000), "BMP 0"},
        {"GIF cut in half", "a.gif", cut(gif, gif.size() / 2), "GIF 1"},
        {"GIF cut to its header", "a.gif", cut(gif, 12), "Icon 4"},
        {"GIF flipped bytes", "a.gif", flipped(gif), "Icon 4"},
        // The first frame is drawn on the whole logical screen.
        {"GIF 65535 x 65535", "a.gif", gifAnnouncing(gif, 65535, 65535), "GIF 0"},
        {"GIF 12000 x 9000", "a.gif", gifAnnouncing(gif, 12000, 9000), "GIF 0"},
        {"TIFF cut in half", "a.tif", cut(tiff, tiff.size() / 2), "Icon 4"},
        {"TIFF cut to its header", "a.tif", cut(tiff, 12), "Icon 4"},
        {"TIFF flipped bytes", "a.tif", flipped(tiff), "Icon 4"},
        {"TIFF 100000 x 100000", "a.tif", tiffAnnouncing(tiff, 100000), "TIFF 0"},
        // A strip announcing more bytes than the file holds is read as far as
        // the file goes: whole when it is not compressed, too short when it is.
        {"TIFF strip announcing 4 GB", "a.tif", CraftedTiff({.claimedBytes = 0xFFFFFF00u}), "TIFF 1"},
        {"deflated TIFF strip announcing 4 GB", "a.tif",
         CraftedTiff({.claimedBytes = 0xFFFFFF00u, .deflate = true}), "Icon 4"},
        // PDF: a document that cannot be opened gives the icon family; a page
        // that may not be drawn is skipped, down to an empty list; the first
        // page drawn is the only one.
        {"PDF cut in half", "a.pdf", cut(pdf, pdf.size() / 2), "Icon 4"},
        {"PDF cut to its header", "a.pdf", cut(pdf, 12), "Icon 4"},
        {"PDF flipped bytes", "a.pdf", flipped(pdf), "Icon 4"},
        {"PDF pages of 14400 x 14400 points", "a.pdf",
         pdfPagesOf(pdf, "/MediaBox [0 0 14400 14400]"), "PDF 0"},
        // An empty box is replaced by the default page size when the document opens.
        {"PDF pages of 0 x 0 points", "a.pdf", pdfPagesOf(pdf, "/MediaBox [0 0 0 0]"), "PDF 1"},
        {"PSD cut in half", "a.psd", cut(psd, psd.size() / 2), "Icon 4"},
        {"PSD cut to its header", "a.psd", cut(psd, 12), "Icon 4"},
        {"PSD flipped bytes", "a.psd", flipped(psd), "Icon 4"},
        // The size the header announces is judged before Magick++ reads it:
        // Magick++ refuses some sizes over the cap as if the file were damaged.
        {"PSD 30000 x 30000", "a.psd", psdAnnouncing(psd, 30000, 30000), "QuickTime 0"},
        {"PSD 12000 x 12000", "a.psd", psdAnnouncing(psd, 12000, 12000), "QuickTime 0"},
        // Within the cap, wider than Magick++ reads.
        {"PSD 70000 x 1000", "a.psd", psdAnnouncing(psd, 70000, 1000), "QuickTime 0"},
        {"PICT cut in half", "a.pct", cut(pict, pict.size() / 2), "Icon 4"},
        {"PICT flipped bytes", "a.pct", flipped(pict), "Icon 4"},
        {"PICT 32767 x 32767", "a.pct", pictAnnouncing(pict, 32767), "QuickTime 0"},
        {"PICT 12000 x 12000", "a.pct", pictAnnouncing(pict, 12000), "QuickTime 0"},
        {"JPEG 2000 cut in half", "a.jp2", cut(jp2, jp2.size() / 2), "Icon 4"},
        {"JPEG 2000 flipped bytes", "a.jp2", flipped(jp2), "Icon 4"},
        {"JPEG 2000 12000 x 9000", "a.jp2", jp2Announcing(jp2, 12000, 9000), "QuickTime 0"},
        {"JPEG 2000 100000 x 10", "a.jp2", jp2Announcing(jp2, 100000, 10), "QuickTime 0"},
        {"JPEG 2000 codestream", "a.jp2", j2k, "QuickTime 1"},
        {"JPEG 2000 codestream 30000 x 30000", "a.jp2", j2kAnnouncing(j2k, 30000, 30000),
         "QuickTime 0"},
        {"JPEG 2000 codestream cut in half", "a.jp2", cut(j2k, j2k.size() / 2), "Icon 4"},
        {"ICNS cut in half", "a.icns", cut(icns, icns.size() / 2), "Icon 4"},
        {"ICNS entry longer than the file", "a.icns", icnsEntryLength(icns, 0x7FFFFFFF), "Icon 4"},
        // Images over the cap are left out; a file of nothing else is said to be unreadable.
        {"ICNS of one 12000 x 9000 image", "a.icns", IcnsOf({{"ic10", PngOfSize(12000, 9000)}}),
         "QuickTime 0"},
        {"ICNS of two images over the cap", "a.icns",
         IcnsOf({{"ic10", PngOfSize(12000, 9000)}, {"ic09", PngOfSize(65535, 65535)}}),
         "QuickTime 0"},
        {"ICNS of a 10001 x 10000 image", "a.icns", IcnsOf({{"ic10", PngOfSize(10001, 10000)}}),
         "QuickTime 0"},
        {"ICNS of an image over the cap and a small one", "a.icns",
         IcnsOf({{"ic10", PngOfSize(12000, 9000)}, {"icp4", Encode(photo.scaled(16, 16), "png")}}),
         "QuickTime 1"},
        {"ICNS of an image over the cap and a damaged one", "a.icns",
         IcnsOf({{"ic10", PngOfSize(12000, 9000)}, {"icp4", cut(png, 40)}}), "Icon 4"},
        // The importer's decoder follows the name, never the content.
        {"little-endian TIFF named .psd", "a.psd", Encode(photo, "tiff"), "Icon 4"},
        {"PICT named .jp2", "a.jp2", pict, "Icon 4"},
        {"JPEG 2000 named .pct", "a.pct", jp2, "Icon 4"},
        // Once the importer has run, libtiff still reports to Qt's reader.
        {"TIFF cut, after the importer", "b.tif", cut(tiff, 12), "Icon 4"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.label) << QString::fromLatin1(row.name) << row.bytes
                                 << QString::fromLatin1(row.expected);
}

void DamagedFilesTest::table()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const auto list = PicLoader::LoadPictures(QFileInfo(Write(dir.path(), name, bytes)));
    QCOMPARE(outcome(list), expected);
    for (int i = 0; list && i < list->Count(); ++i) {
        const auto picture = list->Get(i);
        QCOMPARE(picture->image().format(), QImage::Format_RGB32);
        if (picture->hasMask())
            QCOMPARE(picture->maskIfAny()->image().size(), picture->image().size());
    }
}

QTEST_MAIN(DamagedFilesTest)
#include "tst_damagedfiles.moc"
