// The vignette and the mirror fade merged into the mask.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace OpenSaveSharePict;

// Checks the blending helpers GetColor and GetFactor on their own, then the two merges that write
// into the mask, ApplyVignette and ApplyMirror. The merges also report to the progress window of
// mw_, whose list of values starts anew with each run, so the tests check its count, its last
// value and that the window is hidden again. MirrorHeight is an engine global that each mirror
// test sets before it calls ApplyMirror.
class TestMaskMerges : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void getColor_data();
    void getColor();
    void getFactor();
    void vignette_data();
    void vignette();
    void mirrorFade();
    void mirrorOfHeightZeroAndOne();

private:
    QTemporaryDir temp_;
    FakeMainWindow mw_;
};

void TestMaskMerges::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    StartUp(&mw_);
}

void TestMaskMerges::getColor_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QRgb>("a");
    QTest::addColumn<QRgb>("b");
    QTest::addColumn<double>("f");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("0 gives a") << QRgb(0) << QRgb(0xFFFFFF) << 0.0 << qRgb(0, 0, 0);
    QTest::newRow("1 gives b") << QRgb(0) << QRgb(0xFFFFFF) << 1.0 << qRgb(255, 255, 255);
    // Each channel is blended alone: 16 + (48 - 16) * 0.5 = 32 for red, and 48 + (16 - 48) * 0.5 =
    // 32 for blue.
    QTest::newRow("half way") << qRgb(16, 32, 48) << qRgb(48, 32, 16) << 0.5 << qRgb(32, 32, 32);
    // Unclamped, 255 * 3 = 765 would spill into the neighbouring channels; the row below reaches
    // 255 - 2 * 255 = -255 at the other end.
    QTest::newRow("beyond 1 stays a colour") << QRgb(0) << QRgb(0xFFFFFF) << 3.0 << qRgb(255, 255, 255);
    QTest::newRow("below 0 stays a colour") << QRgb(0xFFFFFF) << QRgb(0) << 2.0 << qRgb(0, 0, 0);
    QTest::newRow("not a number gives a") << qRgb(1, 2, 3) << QRgb(0xFFFFFF) << nan << qRgb(1, 2, 3);
}

void TestMaskMerges::getColor()
{
    QFETCH(QRgb, a);
    QFETCH(QRgb, b);
    QFETCH(double, f);
    QFETCH(QRgb, expected);
    QCOMPARE(GetColor(a, b, f), expected);
}

void TestMaskMerges::getFactor()
{
    QCOMPARE(GetFactor(0.25), 0.25);
    QCOMPARE(GetFactor(-3.0), -3.0);
    // The vignette's ring at full aperture: 1 - 2 * 0 / 0.
    const double zero = 0.0;
    // 0 / 0 is not a number, and GetFactor turns that into 1, while finite values pass through
    // unchanged, even negative ones.
    QCOMPARE(GetFactor(1.0 - 2.0 * zero / zero), 1.0);
}

void TestMaskMerges::vignette_data()
{
    QTest::addColumn<QRgb>("vignette");
    QTest::addColumn<QRgb>("mask");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("white vignette") << qRgb(255, 255, 255) << qRgb(20, 20, 20) << qRgb(255, 255, 255);
    QTest::newRow("black vignette") << qRgb(0, 0, 0) << qRgb(20, 20, 20) << qRgb(20, 20, 20);
    // The vignette's pixel replaces the mask's only when its red is strictly greater, so 20
    // against 20 changes nothing.
    QTest::newRow("tie keeps the mask's") << qRgb(20, 0, 0) << qRgb(20, 20, 20) << qRgb(20, 20, 20);
    QTest::newRow("red decides, pixel copied whole") << qRgb(21, 0, 5) << qRgb(20, 90, 90) << qRgb(21, 0, 5);
}

void TestMaskMerges::vignette()
{
    QFETCH(QRgb, vignette);
    QFETCH(QRgb, mask);
    QFETCH(QRgb, expected);
    platform::Picture v(fixture::Filled(512, vignette)), m(fixture::Filled(512, mask));
    platform::Graphics gv = v.graphics(), gm = m.graphics();
    ApplyVignette(gv, gm);
    QCOMPARE(fixture::Count(m.image(), expected), 512 * 512);
    QVERIFY(!mw_.progress.isVisible());
    // One starting value and then one for each 511 pixels: 262,144 / 511 gives 513 whole steps.
    QCOMPARE(mw_.progress.values.size(), 1 + 512 * 512 / 511);
    QCOMPARE(mw_.progress.values.last(), 100);
}

void TestMaskMerges::mirrorFade()
{
    MirrorHeight = 128;
    QImage image = fixture::Filled(512, 0x000000);
    image.setPixel(3, 500, qRgb(200, 200, 200));
    platform::Picture m(image);
    platform::Graphics g = m.graphics();
    ApplyMirror(g);
    for (int y = 0; y <= 384; ++y)
        QCOMPARE(m.image().pixel(100, y), qRgb(0, 0, 0));
    // The band starts at row 512 - 128 = 384 with 0 and reaches 255 at row 511. Row 447 is 63 /
    // 127 of the way, 126.5, and row 448 is 64 / 127, 128.5; both lose their fraction.
    QCOMPARE(m.image().pixel(100, 447), qRgb(126, 126, 126));
    QCOMPARE(m.image().pixel(0, 448), qRgb(128, 128, 128));
    QCOMPARE(m.image().pixel(511, 511), qRgb(255, 255, 255));
    // The ramp would give 232 in this row, yet the grey already there stays, so the fade does not
    // take the brighter value as the vignette does.
    QCOMPARE(m.image().pixel(3, 500), qRgb(200, 200, 200));
    // 65,536 pixels against a planned 64,897: the last value computed is 100.98 %.
    QCOMPARE(mw_.progress.values.last(), 100);
    QCOMPARE(mw_.progress.values.size(), 1 + 128);
    QVERIFY(!mw_.progress.isVisible());
}

void TestMaskMerges::mirrorOfHeightZeroAndOne()
{
    platform::Picture m(fixture::Filled(512, 0x000000));
    platform::Graphics g = m.graphics();
    MirrorHeight = 0;
    // The show count runs on across tests, so only the difference counts: an empty band still
    // shows the progress window once and hides it.
    const int shows = mw_.progress.shows;
    ApplyMirror(g);
    QCOMPARE(fixture::Count(m.image(), 0x000000), 512 * 512);
    QCOMPARE(mw_.progress.shows, shows + 1);
    QVERIFY(!mw_.progress.isVisible());
    // One row: no ramp, the row stays as the first row of a band does.
    MirrorHeight = 1;
    // With a single row the ramp has no length, 1 - 1 = 0, so its factor cannot come from a plain
    // division.
    ApplyMirror(g);
    QCOMPARE(fixture::Count(m.image(), 0x000000), 512 * 512);
    QCOMPARE(mw_.progress.values, (QList<int>{0, 100}));
    MirrorHeight = 128;
}

QTEST_GUILESS_MAIN(TestMaskMerges)
#include "tst_maskmerges.moc"
