/*
 * Feeds PicLoader files of many kinds and checks the list each one gives: its type name, its
 * count, and the size, colours and mask of its pictures. Most tests go through load(), which
 * writes the bytes into a temporary folder and passes the file to LoadPictures. An empty list
 * means the file's kind was recognised but nothing could be read, while a file no reader takes
 * gives its icon family, or null without an icon source. The helper programs, the importer's
 * presence and the icon source are settings shared by the whole process, so init() and cleanup()
 * set them again around the tests.
 */
#include "engine/PicLoader.h"
#include "platform/core/FileIconSource.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace picturefiles;
using platform::PictureRef;

namespace {

// Needs a picture that has a mask, as the result of maskIfAny() is used straight away. The alpha
// byte is dropped, so white compares as 0xFFFFFF.
QRgb maskAt(const PictureRef& p, int x, int y)
{
    return p->maskIfAny()->image().pixel(x, y) & 0xFFFFFFu;
}

// Mask white exactly where the file is fully transparent, black where opaque.
void verifyMaskFollowsAlpha(const PictureRef& picture, const QImage& source)
{
    QVERIFY(picture->hasMask());
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Only the two ends are compared here. Alphas from 1 to 254 pass unchecked, and the
            // caller tests a half transparent pixel itself.
            const int alpha = qAlpha(argb.pixel(x, y));
            const QRgb mask = maskAt(picture, x, y);
            if (alpha == 0)
                QCOMPARE(mask, 0xFFFFFFu);
            else if (alpha == 255)
                QCOMPARE(mask, 0x000000u);
        }
    }
}

platform::PictureRef solid(int size, QRgb colour)
{
    auto p = platform::Picture::Create(size, size);
    p->image().fill(colour);
    return p;
}

} // namespace

// Each reader and the lists it gives.
class PicLoaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Gives back just what LoadPictures returns, which may be null. The file stays in the folder
    // until the whole run ends, so a test can open it again by name.
    PicLoader::PicListRef load(const QString& name, const QByteArray& bytes)
    {
        return PicLoader::LoadPictures(QFileInfo(Write(dir.path(), name, bytes)));
    }

private slots:
    void initTestCase() { UseBuiltHelpers(); }
    // QtTest runs this before each data row, so a test may replace or remove the icon source
    // without putting it back.
    void init() { platform::InstallFileIconProviderSource(); }
    void cleanup()
    {
        // Done here and not at the end of the tests that change these settings, because a failed
        // check returns from its test early and would leave them changed for the next one.
        platform::GraphicsImporter::SetPresent(true);
        UseBuiltHelpers();
    }

    void singlePictureReaders_data();
    void singlePictureReaders();
    void transparencyBecomesMask_data();
    void transparencyBecomesMask();
    void pdfPages();
    void pdfWithoutPages();
    void helperMissing_data();
    void helperMissing();
    void pdfPageDrawerFails_data();
    void pdfPageDrawerFails();
    void importer_data();
    void importer();
    void iconFamilyChoices();
    void noIconSource();
    void largePictures();
    void largeJpeg2000_data();
    void largeJpeg2000();
};

void PicLoaderTest::singlePictureReaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("mask");

    const QImage opaque = Sample(false);
    const QImage alpha = Sample(true);
    // The name says nothing of a JPEG, yet the type must be JPEG, so the reader cannot be chosen
    // by the extension alone.
    QTest::newRow("JPEG") << "a.dat" << Encode(opaque, "jpeg", 100) << "JPEG" << false;
    QTest::newRow("PNG with alpha") << "a.png" << Encode(alpha, "png") << "PNG" << true;
    QTest::newRow("PNG opaque") << "a.png" << Encode(opaque, "png") << "PNG" << false;
    QTest::newRow("TIFF with alpha") << "a.tiff" << BigEndianTiff(alpha) << "TIFF" << true;
    QTest::newRow("TIFF opaque") << "a.tif" << BigEndianTiff(opaque) << "TIFF" << false;
    QTest::newRow("BMP with alpha: no mask") << "a.bmp" << Encode(alpha, "bmp") << "BMP" << false;
    // Qt reads GIF but cannot write it, so another encoder makes these bytes.
    QTest::newRow("GIF") << "a.gif" << EncodeWithMagick(alpha, "GIF") << "GIF" << true;
}

void PicLoaderTest::singlePictureReaders()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(bool, mask);
    const auto list = load(name, bytes);
    QVERIFY(list);
    QCOMPARE(list->type, type);
    QCOMPARE(list->Count(), 1);
    const PictureRef picture = list->Get(0);
    QCOMPARE(picture->width(), 24);
    QCOMPARE(picture->height(), 16);
    // The format has no alpha even for the rows with transparency: that is carried by the mask
    // alone.
    QCOMPARE(picture->image().format(), QImage::Format_RGB32);
    QCOMPARE(picture->hasMask(), mask);
    // Colours as stored (the lossless kinds exactly; a best-quality JPEG nearly).
    const QRgb expected = Sample(false).pixel(12, 8) & 0xFFFFFFu;
    const QRgb got = picture->image().pixel(12, 8) & 0xFFFFFFu;
    // JPEG is lossy even at quality 100, so a red of 100 may come back as anything from 92 to 108.
    // GIF is left out of the comparison because its palette holds at most 256 colours and may not
    // have the exact one.
    if (type == QLatin1String("JPEG")) {
        QVERIFY(qAbs(qRed(got) - qRed(expected)) <= 8);
        QVERIFY(qAbs(qBlue(got) - qBlue(expected)) <= 8);
    } else if (type != QLatin1String("GIF")) {
        QCOMPARE(got, expected);
    }
}

void PicLoaderTest::transparencyBecomesMask_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // A GIF has one transparent colour: the left column; everything else opaque.
    QImage gifSource = Sample(false).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gifSource.height(); ++y)
        gifSource.setPixel(0, y, qRgba(0, 0, 0, 0));
    // A single transparent pixel inside the opaque area, so that a mask made only for the column
    // would not pass. The test reads it back by its position.
    gifSource.setPixel(5, 5, qRgba(0, 0, 0, 0));
    QTest::newRow("GIF") << "t.gif" << EncodeWithMagick(gifSource, "GIF");
    QTest::newRow("PNG") << "t.png" << Encode(Sample(true), "png");
}

void PicLoaderTest::transparencyBecomesMask()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const auto list = load(name, bytes);
    QVERIFY(list && list->Count() == 1);
    QImage decoded;
    // The reference is decoded from the same bytes, not taken from the source image, so whatever
    // the encoder did to the transparency is on both sides of the comparison.
    QVERIFY(decoded.loadFromData(bytes));
    verifyMaskFollowsAlpha(list->Get(0), decoded);
    // The mask runs opposite to alpha: 0 gives 255 and 255 gives 0. An alpha of 128 gives 255 -
    // 128 = 127, which is the 0x7F expected here.
    if (name.endsWith(QLatin1String(".png")))
        QCOMPARE(maskAt(list->Get(0), 5, 0), 0x7F7F7Fu); // half transparent: grey
    else
        QCOMPARE(maskAt(list->Get(0), 5, 5), 0xFFFFFFu);
}

void PicLoaderTest::pdfPages()
{
    // The first page that can be drawn, alone: page 1 of a 3-page document,
    // page 2 when page 1 is too large to draw.
    const QByteArray pdf = Pdf(3);
    const qsizetype box = pdf.indexOf("/MediaBox");
    QByteArray firstPageTooLarge = pdf;
    // Replaces the first box from its key up to and including the closing bracket. Pages are drawn
    // at one pixel per unit, 612 x 792 for the usual box, so this one would need 14400 x 14400,
    // about 207 million pixels.
    firstPageTooLarge.replace(box, pdf.indexOf(']', box) + 1 - box, "/MediaBox [0 0 14400 14400]");
    const std::pair<QByteArray, int> documents[] = {{pdf, 1}, {firstPageTooLarge, 2}};
    for (const auto& [bytes, page] : documents) {
        const auto list = load("doc.pdf", bytes);
        QVERIFY(list);
        QCOMPARE(list->type, QStringLiteral("PDF"));
        QCOMPARE(list->Count(), 1);
        const PictureRef picture = list->Get(0);
        // Page 2 has the same size as page 1, so only the grey read below, 40 or 80, tells which
        // page was drawn.
        QCOMPARE(picture->width(), 612);
        QCOMPARE(picture->height(), 792);
        QVERIFY(!picture->hasMask());
        // Page n has a grey of 40 * n top left; the rest is white, flattened.
        QVERIFY(qAbs(qRed(picture->image().pixel(100, 100)) - 40 * page) <= 2);
        QCOMPARE(picture->image().pixel(500, 700), 0xFFFFFFFFu);
    }
}

void PicLoaderTest::pdfWithoutPages()
{
    // Passed on empty, not replaced by the icon family: the caller reports it.
    const auto list = load("empty.pdf", PdfWithoutPages());
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("PDF"));
    QCOMPARE(list->Count(), 0);
    QVERIFY(!list->Get(0));
}

void PicLoaderTest::helperMissing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("helper");

    const QString notExecutable = dir.filePath("not-executable");
    Write(dir.path(), "not-executable", "#!/bin/sh\n");
    // Each of the 600000 operators fills the whole page of 612 x 792 = 484704 pixels, some 290
    // billion pixel writes in all. Drawing it in this process would overrun the time limit in
    // helperMissing().
    const QByteArray slowPage = PdfOfContent(QByteArray("0 0 612 792 re f\n").repeated(600000), true);
    const std::pair<const char*, QString> helpers[] = {
        {"missing", QStringLiteral("/nonexistent/helper")},
        {"relative", QStringLiteral("relative/helper")},
        {"not executable", notExecutable},
    };
    for (const auto& [why, helper] : helpers) {
        QTest::addRow("PDF, drawer %s", why) << "doc.pdf" << Pdf(2) << "PDF" << helper;
        QTest::addRow("slow PDF page, drawer %s", why) << "slow.pdf" << slowPage << "PDF" << helper;
        QTest::addRow("PSD, decoder %s", why)
            << "a.psd" << EncodeWithMagick(Sample(true), "PSD") << "QuickTime" << helper;
    }
    QTest::newRow("JPEG 2000, decoder missing")
        << "a.jp2" << EncodeWithMagick(Sample(false), "JP2") << "QuickTime" << helpers[0].second;
}

void PicLoaderTest::helperMissing()
{
    // Without its drawer or decoder, a file is said to be unreadable, with one
    // line on standard error naming the program; it is never decoded here
    // instead, where a slow page would hold the program for good.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(QString, helper);
    // Only the helper that the file needs is replaced: PDF pages go to the drawer, and the PSD and
    // JPEG 2000 rows to the decoder.
    if (type == QLatin1String("PDF"))
        platform::PdfReader::SetPageDrawer(helper);
    else
        platform::GraphicsImporter::SetDecoder(helper);
    // Has to be set before load(), as the warning comes during it; QtTest fails the row if the
    // message never arrives. The path is escaped because a dot in it would otherwise match any
    // character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(helper) + " cannot be started"));
    QElapsedTimer clock;
    clock.start();
    const auto list = load(name, bytes);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(list);
    // The type is still set on the empty list, so the caller can tell an unreadable file of a
    // known kind from one that gave its icons.
    QCOMPARE(list->type, type);
    QCOMPARE(list->Count(), 0);
}

void PicLoaderTest::pdfPageDrawerFails_data()
{
    QTest::addColumn<QString>("drawer");
    // Standard commands show three ways to go wrong: true succeeds without output, false exits
    // with an error, and echo succeeds but prints its arguments back. Neither a good exit status
    // nor the presence of output is thus enough to accept a page.
    QTest::newRow("writes nothing") << "/bin/true";
    QTest::newRow("fails") << "/bin/false";
    QTest::newRow("writes other sizes") << "/bin/echo";
}

void PicLoaderTest::pdfPageDrawerFails()
{
    // A drawer that starts but gives nothing, or garbage, leaves the document
    // unreadable: it is passed on empty, never drawn here instead.
    QFETCH(QString, drawer);
    platform::PdfReader::SetPageDrawer(drawer);
    const auto list = load("doc.pdf", Pdf(2));
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("PDF"));
    QCOMPARE(list->Count(), 0);
}

void PicLoaderTest::importer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");

    const QImage opaque = Sample(false);
    QTest::newRow("PSD") << "a.psd" << EncodeWithMagick(Sample(true), "PSD") << 1 << 24;
    // The extension is in capitals, which must not keep the file from being read.
    QTest::newRow("PICT") << "a.PCT" << EncodeWithMagick(opaque, "PICT") << 1 << 24;
    QTest::newRow("JPEG 2000") << "a.jp2" << EncodeWithMagick(opaque, "JP2") << 1 << 24;
    QTest::newRow("ICNS") << "a.icns" << Icns() << 2 << 16;
    // Only the images within the file's budget of pixels are read.
    QImage black(5000, 5000, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QByteArray large = Encode(black, "png");
    // Each image has 5000 x 5000 = 25 million pixels. Four of the eight make 100 million and are
    // kept; a fifth would bring the sum to 125 million.
    QTest::newRow("ICNS of eight 25-megapixel images")
        << "large.icns" << IcnsOf(std::vector(8, std::pair<QByteArray, QByteArray>("ic10", large)))
        << 4 << 5000;
}

void PicLoaderTest::importer()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, width);
    const QFileInfo file(Write(dir.path(), name, bytes));
    const auto list = PicLoader::LoadPictures(file);
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("QuickTime"));
    QCOMPARE(list->Count(), count);
    QCOMPARE(list->Get(0)->width(), width);
    for (int i = 0; i < count; ++i) {
        // No picture from the importer has a mask, not even the PSD made from a sample with
        // transparency.
        QVERIFY(!list->Get(i)->hasMask());
        QCOMPARE(list->Get(i)->image().format(), QImage::Format_RGB32);
    }
    if (name.endsWith(QLatin1String(".psd"))) {
        // Transparent parts are drawn on white; opaque colours are kept.
        QCOMPARE(list->Get(0)->image().pixel(0, 5), 0xFFFFFFFFu);
        QCOMPARE(list->Get(0)->image().pixel(12, 8), Sample(false).pixel(12, 8));
    }

    // The same file now falls through to its icon family, since no other reader takes it. The
    // importer stays off until cleanup() turns it on again.
    platform::GraphicsImporter::SetPresent(false);
    QCOMPARE(PicLoader::LoadPictures(file)->type, QStringLiteral("Icon"));
    QVERIFY(!PicLoader::LoadQuickTimePicture(QFileInfo(dir.filePath("nothing.psd"))));
}

// The choice among an icon family's depths and masks.
void PicLoaderTest::iconFamilyChoices()
{
    // In the huge, large and small sizes, the last byte of each data colour names its depth: 0x20
    // is 32 bits, then 0x08, 0x04 and 0x01. One pixel therefore shows which image was chosen.
    platform::SetFileIconSource([](const QFileInfo&) {
        auto family = std::make_shared<platform::IconFamily>();
        family->thumbnail.data32 = solid(128, 0xFF112233u); // no mask: dropped
        family->huge.data8 = solid(48, 0xFF000008u);
        family->huge.data4 = solid(48, 0xFF000004u);
        family->huge.data1 = solid(48, 0xFF000001u);
        family->huge.mask1 = solid(48, 0xFFFFFFFFu);
        family->large.data32 = solid(32, 0xFF000020u);
        family->large.data1 = solid(32, 0xFF000001u);
        family->large.mask8 = solid(32, 0xFF808080u);
        family->large.mask1 = solid(32, 0xFFFFFFFFu);
        family->small.data4 = solid(16, 0xFF000004u);
        family->small.mask8 = solid(16, 0xFF000000u);
        return family;
    });
    const auto list = PicLoader::GetFileIcon(QFileInfo(dir.path()));
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("Icon"));
    // Of the four sizes, the thumbnail is dropped and the others come largest first. Each takes
    // its deepest image: 8 bits for huge, 32 for large, 4 for small. The 8-bit mask wins over the
    // 1-bit one, which huge uses for want of a better.
    QCOMPARE(list->Count(), 3);
    QCOMPARE(list->Get(0)->width(), 48);
    QCOMPARE(list->Get(0)->image().pixel(0, 0), 0xFF000008u);
    QCOMPARE(maskAt(list->Get(0), 0, 0), 0xFFFFFFu);
    QCOMPARE(list->Get(1)->image().pixel(0, 0), 0xFF000020u);
    QCOMPARE(maskAt(list->Get(1), 0, 0), 0x808080u);
    QCOMPARE(list->Get(2)->image().pixel(0, 0), 0xFF000004u);
    QCOMPARE(list->MinWidth(), 16);
    // 48 and not 128, as the dropped thumbnail does not count towards the bounds.
    QCOMPARE(list->MaxHeight(), 48);
}

void PicLoaderTest::noIconSource()
{
    platform::SetFileIconSource({});
    // No reader takes a text file, and without an icon source there is nothing to fall back on, so
    // the result is null and not an empty list.
    QVERIFY(!PicLoader::LoadPictures(QFileInfo(Write(dir.path(), "n.txt", "text"))));
    // A reader that got something does not need the icon source.
    QCOMPARE(load("n.png", Encode(Sample(false), "png"))->type, QStringLiteral("PNG"));
}

void PicLoaderTest::largePictures()
{
    // 36 megapixels open; a PNG announcing 200 megapixels is refused from its
    // header, so the reader gets nothing and the file gives its icon family.
    QImage big(7200, 5000, QImage::Format_RGB32);
    big.fill(0xFF336699u);
    const auto list = load("big.jpg", Encode(big, "jpeg", 80));
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("JPEG"));
    QCOMPARE(list->Get(0)->width(), 7200);
    QCOMPARE(list->Get(0)->height(), 5000);

    const auto refused = load("huge.png", PngHeader(20000, 10000));
    QVERIFY(refused);
    QCOMPARE(refused->type, QStringLiteral("Icon"));
    // Asks the PNG reader directly about the file load() has just written: its null shows that the
    // icons above came from the fallback.
    QVERIFY(!PicLoader::LoadPNG(QFileInfo(dir.filePath("huge.png"))));
}

void PicLoaderTest::largeJpeg2000_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("9000 x 9000, at a quarter") << Jp2Codestream(9000, 9000) << QSize(2250, 2250);
    // Each halving rounds up: 9001 gives 4501 and then 2251, where plain division by 4 would give
    // 2250.
    QTest::newRow("9001 x 9001, at a quarter") << Jp2Codestream(9001, 9001) << QSize(2251, 2251);
    QTest::newRow("6000 x 4000, at a half") << Jp2Codestream(6000, 4000) << QSize(3000, 2000);
    QTest::newRow("20000 x 20000, over the cap, at an eighth")
        << Jp2Codestream(20000, 20000) << QSize(2500, 2500);
    // These 7.84 million pixels are decoded whole, while the first row passes over its half size
    // of 4500 x 4500, 20.25 million. The limit for quick decoding lies between the two.
    QTest::newRow("2800 x 2800, whole") << Jp2Codestream(2800, 2800) << QSize(2800, 2800);
    // Half of this size would still be 20000 x 20000, 400 million pixels. The empty QSize tells
    // the test to expect a list without pictures.
    QTest::newRow("40000 x 40000 whose lowest resolution is over the cap")
        << Jp2Codestream(40000, 40000, 1) << QSize();
}

void PicLoaderTest::largeJpeg2000()
{
    // Shown at the largest of its own resolutions that decodes quickly;
    // said to be unreadable when even its lowest is over the cap.
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QElapsedTimer clock;
    clock.start();
    const auto list = load("large.jp2", bytes);
    // Guards the choice of resolution: decoding a larger one than needed would show up as lost
    // time even if the picture were right.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("QuickTime"));
    QCOMPARE(list->Count(), size.isEmpty() ? 0 : 1);
    if (!size.isEmpty()) {
        QCOMPARE(list->Get(0)->image().size(), size);
        // The centre is found by whole division, so a side of 2251 is sampled at 1125. The
        // tolerance of 1 allows for rounding in the decoder.
        QVERIFY(qAbs(qRed(list->Get(0)->image().pixel(size.width() / 2, size.height() / 2)) - 128) <= 1);
    }
}

QTEST_MAIN(PicLoaderTest)
#include "tst_picloader.moc"
