// Pictures as people have them, opened as the open command does: camera and
// phone photographs, scans, very large photographs, and files crafted to keep
// a decoder busy. Each opens upright as a picture, or is said to be unreadable
// at once; none turns into the file's icon.
#include "engine/OpenSaveSharePict.h"
#include "engine/PicList.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"

#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/PdfReader.h"
#include "platform/core/PictureFileReader.h"
#include "platform/widgets/FileIconProviderSource.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QTest>
#include <QtEndian>
#include <sys/resource.h>
#include <unistd.h>

using namespace OpenSaveSharePict;
using namespace picturefiles;

namespace {

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF;

// The scene turned a quarter counter-clockwise: what a camera held upright
// stores when it records orientation 6.
QImage StoredTurned(const QImage& upright)
{
    return upright.transformed(QTransform().rotate(-90));
}

QByteArray TiffTurned(const QImage& upright)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.write(StoredTurned(upright));
    return bytes;
}

// A BMP stored top-down, as many Windows programs write it: the rows of the
// mirrored picture, bottom-up, under a negative height.
QByteArray TopDownBmp(const QImage& image)
{
    QByteArray bmp = Encode(image.mirrored(false, true), "bmp");
    qToLittleEndian<qint32>(-image.height(), bmp.data() + 22);
    return bmp;
}

// A GIF of many frames: the first frame's image block repeated before the end.
QByteArray GifOfFrames(const QImage& image, int frames)
{
    const QByteArray gif = EncodeWithMagick(image, "GIF");
    const qsizetype end = gif.lastIndexOf(';');
    const qsizetype first = gif.indexOf(',');
    return gif.left(end) + gif.mid(first, end - first).repeated(frames - 1) + ';';
}

// A Photoshop file whose header announces that size.
QByteArray PsdOfSize(const QImage& image, quint32 width, quint32 height)
{
    QByteArray psd = EncodeWithMagick(image, "PSD");
    qToBigEndian<quint32>(height, psd.data() + 14);
    qToBigEndian<quint32>(width, psd.data() + 18);
    return psd;
}

// A PDF that asks for a password: its trailer names an encryption whose
// user key the empty password does not give.
QByteArray LockedPdf()
{
    QByteArray pdf = Pdf(1);
    const QByteArray key = QByteArray(32, '\x5a').toHex();
    const QByteArray id = QByteArray(16, '\x11').toHex();
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    pdf.insert(pdf.indexOf("/Root", trailer),
               "/Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O <" + key + "> /U <" + key
                   + "> >> /ID [<" + id + "> <" + id + ">] ");
    return pdf;
}

// A PDF whose first pages are too large to draw: each of them announces 200
// by 200 inches; the last page is letter size.
QByteArray PdfOfLargePages(int largePages)
{
    QByteArray pdf = Pdf(largePages + 1);
    qsizetype box = 0;
    for (int page = 0; page < largePages; ++page) {
        box = pdf.indexOf("/MediaBox", box);
        pdf.replace(box, pdf.indexOf(']', box) + 1 - box, "/MediaBox [0 0 14400 14400]");
        ++box;
    }
    return pdf;
}

// The CPU time this process and its ended children have spent.
qint64 CpuTimeMs()
{
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return ms(self.ru_utime) + ms(self.ru_stime) + ms(children.ru_utime) + ms(children.ru_stime);
}

// How far from pure red or pure blue a decoded JPEG colour may be.
bool Near(QRgb got, QRgb expected)
{
    return qAbs(qRed(got) - qRed(expected)) <= 24 && qAbs(qGreen(got) - qGreen(expected)) <= 24
        && qAbs(qBlue(got) - qBlue(expected)) <= 24;
}

} // namespace

class TestRealPictures : public QObject {
    Q_OBJECT
    QTemporaryDir temp_, files_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
    QStringList messages_;

private slots:
    void initTestCase()
    {
        fixture::UseOwnTempFolder(temp_);
        platform::InstallFileIconProviderSource();
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        StartUp(&mw_);
        SetDocumentServices(&doc_);
        fixture::RecordMessages(messages_);
        UseBuiltHelpers();
    }

    void opens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("listType");
        // The first picture's size; an empty size: the file is said to be unreadable.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("mask");

        const QImage upright = TopRedBottomBlue(40, 60);
        QImage scan = TopRedBottomBlue(40, 60).convertToFormat(QImage::Format_ARGB32);
        scan.setPixel(0, 0, 0);
        const QSize none;

        QTest::newRow("Exif photo .jpeg") << "IMG_0002.jpeg" << JpegWithoutJfif(upright) << "JPEG"
                                          << QSize(40, 60) << false;
        QTest::newRow("Exif photo .JPG") << "IMG_0001.JPG" << JpegWithoutJfif(upright) << "JPEG"
                                         << QSize(40, 60) << false;
        QTest::newRow("little-endian TIFF, alpha") << "scan.tif" << Encode(scan, "tiff") << "TIFF"
                                                   << QSize(40, 60) << true;
        QTest::newRow("big-endian TIFF, alpha") << "SCAN.TIF" << BigEndianTiff(scan) << "TIFF"
                                                << QSize(40, 60) << true;
        QTest::newRow("JPEG of orientation 6") << "phone.jpg"
                                               << JpegWithOrientation(StoredTurned(upright), 6)
                                               << "JPEG" << QSize(40, 60) << false;
        // The other turns a camera records, each stored as the inverse turn of the scene.
        const std::pair<quint16, QTransform> turns[] = {
            {3, QTransform().rotate(180)},
            {5, QTransform(0, 1, 1, 0, 0, 0)},
            {7, QTransform(0, -1, -1, 0, 0, 0)},
            {8, QTransform().rotate(90)},
        };
        for (const auto& [orientation, storedTurn] : turns) {
            QTest::addRow("JPEG of orientation %d", orientation)
                << "camera.jpg" << JpegWithOrientation(upright.transformed(storedTurn), orientation)
                << "JPEG" << QSize(40, 60) << false;
        }
        QTest::newRow("TIFF turned") << "turned.tif" << TiffTurned(upright) << "TIFF"
                                     << QSize(40, 60) << false;
        QTest::newRow("top-down BMP") << "screen.bmp" << TopDownBmp(upright) << "BMP"
                                      << QSize(40, 60) << false;
        // Over the cap: decoded at half size by the JPEG decoder itself.
        QTest::newRow("12000 x 9000 JPEG") << "large.jpg"
                                           << Encode(TopRedBottomBlue(12000, 9000), "jpeg", 50)
                                           << "JPEG" << QSize(6000, 4500) << false;
        QTest::newRow("12001 x 9001 JPEG") << "odd.jpg"
                                           << Encode(TopRedBottomBlue(12001, 9001), "jpeg", 50)
                                           << "JPEG" << QSize(6000, 4500) << false;
        // The reduced size is asked for in the stored orientation: the scene's
        // top, stored on the left, comes out at the top.
        QImage turned(12000, 9000, QImage::Format_RGB32);
        turned.fill(0xFF0000FFu);
        QPainter(&turned).fillRect(0, 0, 6000, 9000, QColor(255, 0, 0));
        QTest::newRow("12000 x 9000 JPEG of orientation 6")
            << "turned.jpg" << JpegWithOrientation(turned, 6) << "JPEG" << QSize(4500, 6000) << false;
        QTest::newRow("12000 x 9000 PNG") << "large.png" << PngOfSize(12000, 9000) << "PNG" << none
                                          << false;
        QTest::newRow("30000 x 30000 PSD") << "large.psd" << PsdOfSize(upright, 30000, 30000)
                                           << "QuickTime" << none << false;
        QTest::newRow("icon file of a 12000 x 9000 image")
            << "large.icns" << IcnsOf({{"ic10", PngOfSize(12000, 9000)}}) << "QuickTime" << none
            << false;
        const QByteArray tiny = Encode(upright.scaled(16, 16), "png");
        QTest::newRow("icon file of 100000 entries")
            << "many.icns" << IcnsOf(std::vector(100000, std::pair<QByteArray, QByteArray>("ic04", tiny)))
            << "QuickTime" << none << false;
        // A refinement scan repeated 3000 times would take half a minute.
        QTest::newRow("JPEG of 3000 repeated scans")
            << "bomb.jpg" << JpegWithRepeatedScan(TopRedBottomBlue(1024, 768), 3000) << "JPEG"
            << none << false;
        // Within the count, but each scan walks every block of a large picture.
        QTest::newRow("JPEG of 85 repeated scans, 24 megapixels")
            << "heavy.jpg" << JpegWithRepeatedScan(TopRedBottomBlue(6000, 4000), 85) << "JPEG"
            << none << false;
        QTest::newRow("JPEG of 20 repeated scans")
            << "fine.jpg" << JpegWithRepeatedScan(upright, 20) << "JPEG" << QSize(40, 60) << false;
        QTest::newRow("PNG of 1000 compressed texts")
            << "texts.png" << PngWithCompressedTexts(upright, 1000) << "PNG" << none << false;
        QTest::newRow("PNG of 16 compressed texts")
            << "some.png" << PngWithCompressedTexts(upright, 16) << "PNG" << QSize(40, 60) << false;
        QTest::newRow("GIF of 100000 frames") << "frames.gif" << GifOfFrames(upright, 100000)
                                              << "GIF" << QSize(40, 60) << false;
        // TIFF: only the first directory is read, however many follow; a
        // million strips (some 2 s) are refused, fewer strips or tiles, and a
        // small file that inflates to a hundred megapixels, are decoded.
        QTest::newRow("TIFF of 80000 pages") << "pages.tif" << CraftedTiff({.pages = 80000}) << "TIFF"
                                             << QSize(40, 60) << false;
        QTest::newRow("TIFF whose pages loop")
            << "loop.tif" << CraftedTiff({.pages = 3, .pagesLoop = true}) << "TIFF" << QSize(40, 60)
            << false;
        QTest::newRow("TIFF of 1200000 strips")
            << "strips.tif" << CraftedTiff({.width = 8, .height = 1200000, .rowsPerStrip = 1})
            << "TIFF" << none << false;
        QTest::newRow("TIFF of 250000 strips")
            << "strips.tif" << CraftedTiff({.width = 100, .height = 250000, .rowsPerStrip = 1})
            << "TIFF" << QSize(100, 250000) << false;
        QTest::newRow("TIFF of 40000 tiles")
            << "tiles.tif" << CraftedTiff({.width = 6400, .height = 6400, .tileSide = 32})
            << "TIFF" << QSize(6400, 6400) << false;
        QTest::newRow("deflated TIFF of 64 megapixels")
            << "deflated.tif"
            << CraftedTiff({.width = 8000, .height = 8000, .rowsPerStrip = 16, .deflate = true})
            << "TIFF" << QSize(8000, 8000) << false;
        QTest::newRow("TIFF of strips announcing 2 GB")
            << "claims.tif"
            << CraftedTiff({.width = 100, .height = 100000, .rowsPerStrip = 1, .claimedBytes = 0x7FFFFF00u})
            << "TIFF" << QSize(100, 100000) << false;
        QTest::newRow("PDF locked by a password") << "locked.pdf" << LockedPdf() << "PDF" << none
                                                  << false;
        // Only the first pages are looked at for one that can be drawn: a page
        // takes some 70 us to look at, and a file of 10 MB holds 50000 of them.
        QTest::newRow("PDF of 99 pages too large") << "large.pdf" << PdfOfLargePages(99) << "PDF"
                                                   << QSize(612, 792) << false;
        QTest::newRow("PDF of 100 pages too large") << "large.pdf" << PdfOfLargePages(100)
                                                    << "PDF" << none << false;
        QTest::newRow("PDF of 500 pages") << "long.pdf" << Pdf(500) << "PDF" << QSize(612, 792)
                                          << false;
        // Pages that would take minutes to draw: said to be unreadable when
        // their drawer has spent its budget.
        const QByteArray fills = QByteArray("0 0 612 792 re f\n").repeated(600000);
        const QByteArray curves = QByteArray("0 0 m 612 0 0 792 612 792 c f\n").repeated(200000);
        QTest::newRow("PDF page of 600000 fills") << "fills.pdf" << PdfOfContent(fills, false)
                                                  << "PDF" << none << false;
        QTest::newRow("PDF page of 200000 curves") << "curves.pdf" << PdfOfContent(curves, false)
                                                   << "PDF" << none << false;
        QTest::newRow("PDF page of 600000 deflated fills")
            << "deflated.pdf" << PdfOfContent(fills, true) << "PDF" << none << false;
        QTest::newRow("PDF page of 100 fills") << "quick.pdf" << PdfOfContent(fills.left(1700), true)
                                               << "PDF" << QSize(612, 792) << false;
        // Page trees that hold the PDF library for good while it opens them.
        QTest::newRow("PDF whose page tree loops") << "loop.pdf" << PdfWithPageTreeLoop() << "PDF"
                                                   << none << false;
        QTest::newRow("PDF of 3000 nested page nodes")
            << "deep.pdf" << PdfWithNestedPageTree(3000) << "PDF" << none << false;
        QTest::newRow("PDF of 20 nested page nodes")
            << "nested.pdf" << PdfWithNestedPageTree(20) << "PDF" << QSize(612, 792) << false;
        // A large JPEG 2000 is decoded at a lower resolution; one that has
        // none would take some ten seconds.
        QTest::newRow("3200 x 3200 JPEG 2000")
            << "large.jp2" << EncodeWithMagick(TopRedBottomBlue(3200, 3200), "JP2") << "QuickTime"
            << QSize(1600, 1600) << false;
        QTest::newRow("9000 x 9000 JPEG 2000 of one resolution")
            << "single.jp2" << Jp2Codestream(9000, 9000, 0) << "QuickTime" << none << false;
    }

    // The crop label gives the side in the file's own pixels, also for a
    // photograph decoded at half its size to stay within the caps, and for
    // a JPEG 2000 file decoded at one of its lower resolutions.
    void labelCountsThePixelsOfTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("read");
        QTest::addColumn<QString>("label");
        QTest::newRow("12000 x 9000 JPEG, read at half size")
            << "photo.jpg" << Encode(TopRedBottomBlue(12000, 9000), "jpeg", 50) << QSize(6000, 4500)
            << "9000x9000";
        QTest::newRow("4000 x 3000 JPEG") << "photo.jpg" << Encode(TopRedBottomBlue(4000, 3000), "jpeg", 50)
                                          << QSize(4000, 3000) << "3000x3000";
        QTest::newRow("4000 x 3000 JPEG 2000, read at half size")
            << "photo.jp2" << Jp2Codestream(4000, 3000) << QSize(2000, 1500) << "3000x3000";
        QTest::newRow("9000 x 9000 JPEG 2000, read at a quarter")
            << "photo.jp2" << Jp2Codestream(9000, 9000) << QSize(2250, 2250) << "9000x9000";
        QTest::newRow("2000 x 1500 JPEG 2000") << "photo.jp2" << Jp2Codestream(2000, 1500)
                                               << QSize(2000, 1500) << "1500x1500";
    }

    void labelCountsThePixelsOfTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, read);
        QFETCH(QString, label);
        ModeCropping = false;
        Init();
        ShowAndCrop(QFileInfo(Write(files_.path(), name, bytes)));
        QVERIFY(ModeCropping);
        QCOMPARE(ThePict->image().size(), read);
        QCOMPARE(CropLabel(), label);
        ListDimage.reset();
        ThePict.reset();
        TheMask.reset();
        CurrentPicture.reset();
    }

    void opens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, listType);
        QFETCH(QSize, size);
        QFETCH(bool, mask);
        messages_.clear();
        ModeCropping = false;
        Init();
        const QFileInfo file(Write(files_.path(), name, bytes));

        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = CpuTimeMs();
        ShowAndCrop(file);
        const qint64 spent = CpuTimeMs() - cpuBefore;
        const qint64 waited = clock.elapsed();

        QVERIFY(ListDimage);
        QCOMPARE(ListDimage->type, listType);
        if (size.isEmpty()) {
            QCOMPARE(ListDimage->Count(), 0);
            QCOMPARE(messages_, QStringList{RiravMask::StrCannotReadThisPictureFile});
            QVERIFY(!ModeCropping);
        } else {
            QCOMPARE(ListDimage->Count(), 1);
            QVERIFY(messages_.isEmpty());
            QVERIFY(ModeCropping);
            QCOMPARE(ThePict->image().size(), size);
            QVERIFY(qint64(size.width()) * size.height() <= platform::kMaxPicturePixels);
            // The transparent corner of the scans is white in the mask; the rest
            // opaque, as is all of a picture that has no mask.
            const auto maskAt = [](int x, int y) {
                return TheMask ? TheMask->image().pixel(x, y) & 0xFFFFFFu : 0u;
            };
            QCOMPARE(maskAt(0, 0), mask ? 0xFFFFFFu : 0u);
            QCOMPARE(maskAt(5, 5), 0u);
            // Upright: the top of the scene at the top.
            if (listType != QLatin1String("PDF")) {
                const QImage& picture = ThePict->image();
                QVERIFY(Near(picture.pixel(size.width() / 2, 2), kRed));
                QVERIFY(Near(picture.pixel(size.width() / 2, size.height() - 3), kBlue));
            }
        }
        // A picture or the message without a long wait: counted in CPU time,
        // this process's and its helpers', so that a loaded machine does not
        // decide; on the clock only a hang is caught. The times themselves
        // are measured in bench/.
        QVERIFY2(spent < 5000, qPrintable(QStringLiteral("%1 ms of CPU time").arg(spent)));
        QVERIFY2(waited < 60000, qPrintable(QStringLiteral("%1 ms").arg(waited)));
        // Nothing left running behind, such as a stopped page drawer.
        QCOMPARE(ChildProcesses(), QStringList());
    }
};

QTEST_MAIN(TestRealPictures)
#include "tst_realpictures.moc"
