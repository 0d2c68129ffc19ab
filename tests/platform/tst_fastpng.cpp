// The undo snapshots' PNG writer: what Qt's reader makes of its files is the
// picture written, pixel for pixel.
#include "platform/core/FastPng.h"
#include "platform/core/Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

namespace {

QImage Read(const QByteArray& png, QImage::Format* stored = nullptr)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (stored)
        *stored = image.format();
    return platform::ToPictureFormat(image);
}

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    return image;
}

} // namespace

class TestFastPng : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void nullPictureGivesNothing();
};

void TestFastPng::roundTrip_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("grey"); // written as one grey channel

    // Every grey at every position of a row, after every other grey on the
    // left: the filter's differences wrap around in both directions.
    QImage greys = Picture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int v = (x * 7 + y) & 0xFF;
            greys.setPixel(x, y, qRgb(v, v, v));
        }
    QTest::newRow("every grey") << greys << true;

    QImage noise = Picture(301, 97); // odd sizes: no row is a multiple of anything
    QRandomGenerator random(5);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    QTest::newRow("every colour at random") << noise << false;

    // A mask that is grey but for one pixel whose red is one step off.
    QImage almost = greys.copy();
    almost.setPixel(255, 255, qRgb(1, 0, 0));
    QTest::newRow("greys but one pixel") << almost << false;
    QImage blue = greys.copy();
    blue.setPixel(0, 0, qRgb(0, 0, 1));
    QTest::newRow("greys but one blue pixel") << blue << false;

    QTest::newRow("one pixel") << Picture(1, 1) << true;
    QImage argb(40, 30, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 200, 30, 0));
    QTest::newRow("a picture with alpha: the colour, not the alpha") << argb << false;
}

void TestFastPng::roundTrip()
{
    QFETCH(QImage, picture);
    QFETCH(bool, grey);
    const QByteArray png = platform::EncodeFastPng(picture);
    QImage::Format stored = QImage::Format_Invalid;
    const QImage read = Read(png, &stored);
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read, platform::ToPictureFormat(picture));
    QCOMPARE(stored == QImage::Format_Grayscale8, grey);
}

void TestFastPng::nullPictureGivesNothing()
{
    QVERIFY(platform::EncodeFastPng(QImage()).isEmpty());
}

QTEST_GUILESS_MAIN(TestFastPng)
#include "tst_fastpng.moc"
