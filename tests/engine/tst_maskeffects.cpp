// Inversion, softening, hardening and erasing of the mask.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include "appstate/AppShared.h"

#include <QTest>

using namespace OpenSaveSharePict;

// Covers the operations that change the mask: colour inversion, the soften and harden filters, the
// commands built on them, and erasing. Direct calls to DoInvert, DoEraseMask, Blurr and Sharpen
// work on pictures made inside each test, whereas the pass-count test goes through the engine's
// globals and needs StartEditing first. White stands for transparent and black for opaque
// throughout. Expected pixels are exact, so a change of rounding in a filter shows up here.
class TestMaskEffects : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void invertColor_data();
    void invertColor();
    void doInvertTwiceRestores();
    void filterKeepsEvenAreasAndSource();
    void filterRingTakesCornerColour_data();
    void filterRingTakesCornerColour();
    void sharpenClampsChannels();
    void softenAndHardenPassCounts();
    void eraseMaskMakesAllOpaque();

private:
    QTemporaryDir temp_;
    // StartUp is given the address of this window, so it is a member that outlives initTestCase
    // and serves every test.
    FakeMainWindow mw_;
};

void TestMaskEffects::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    StartUp(&mw_);
}

void TestMaskEffects::invertColor_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("avoidGrey");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("middle grey") << qRgb(128, 128, 128) << false << qRgb(127, 127, 127);
    // In the avoided band the inverted red stays and the other two channels drop to 0: 255 - 128 =
    // 127 gives (127, 0, 0).
    QTest::newRow("middle grey avoided") << qRgb(128, 128, 128) << true << qRgb(127, 0, 0);
    QTest::newRow("118 avoided") << qRgb(118, 118, 118) << true << qRgb(137, 0, 0);
    // Together with the 118, 136 and 137 rows this fixes both ends of the band: source greys from
    // 118 to 136 are avoided, and 117 and 137 are inverted plainly.
    QTest::newRow("117 outside band") << qRgb(117, 117, 117) << true << qRgb(138, 138, 138);
    QTest::newRow("137 outside band") << qRgb(137, 137, 137) << true << qRgb(118, 118, 118);
    QTest::newRow("136 avoided") << qRgb(136, 136, 136) << true << qRgb(119, 0, 0);
    // One channel outside the band is enough for plain inversion, here blue: 255 - 200 = 55.
    QTest::newRow("blue out of band") << qRgb(128, 128, 200) << true << qRgb(127, 127, 55);
    QTest::newRow("bits above ignored") << QRgb(0x12000000 | 0x102030) << false << qRgb(0xEF, 0xDF, 0xCF);
}

void TestMaskEffects::invertColor()
{
    QFETCH(QRgb, colour);
    QFETCH(bool, avoidGrey);
    QFETCH(QRgb, expected);
    QCOMPARE(InvertColor(colour, avoidGrey), expected);
}

void TestMaskEffects::doInvertTwiceRestores()
{
    const QImage original = fixture::MixedMask(512);
    platform::Picture mask(original);
    platform::Graphics g = mask.graphics();
    DoInvert(g, 512, 512, false);
    QCOMPARE(g.pixel(0, 0), 0xFFFFFFFFu); // black became white
    QCOMPARE(g.pixel(40, 0), qRgb(127, 127, 127));
    DoInvert(g, 512, 512, false);
    // Since 255 - (255 - c) = c, two plain inversions give back each pixel. With grey avoidance on
    // this would fail, because green and blue are lost in the band.
    QCOMPARE(mask.image(), original);
}

void TestMaskEffects::filterKeepsEvenAreasAndSource()
{
    platform::Picture grey(fixture::Filled(64, qRgb(90, 90, 90)));
    // A deep copy, so a filter that wrote into its source could not change the reference along
    // with it.
    const QImage before = grey.image().copy();
    for (auto filter : {&Blurr, &Sharpen}) {
        const PictureRef out = filter(grey);
        QCOMPARE(out->image(), before);
        QCOMPARE(grey.image(), before);
    }
    // One soften pass of a single white pixel on black: 1/16, 1/8, 1/4 of 255.
    platform::Picture dot(fixture::Filled(9, 0x000000));
    dot.image().setPixel(4, 4, qRgb(255, 255, 255));
    const PictureRef soft = Blurr(dot);
    // Results are rounded, not cut: 255 / 4 = 63.75 gives 64, 255 / 8 = 31.875 gives 32 and 255 /
    // 16 = 15.94 gives 16. Two pixels away the filter no longer reaches.
    QCOMPARE(qRed(soft->image().pixel(4, 4)), 64);
    QCOMPARE(qRed(soft->image().pixel(3, 4)), 32);
    QCOMPARE(qRed(soft->image().pixel(3, 3)), 16);
    QCOMPARE(qRed(soft->image().pixel(2, 4)), 0);
}

void TestMaskEffects::filterRingTakesCornerColour_data()
{
    QTest::addColumn<QRgb>("corner");
    QTest::newRow("transparent corner") << qRgb(255, 255, 255);
    QTest::newRow("opaque corner") << qRgb(0, 0, 0);
}

void TestMaskEffects::filterRingTakesCornerColour()
{
    QFETCH(QRgb, corner);
    QImage image = fixture::MixedMask(64);
    image.setPixel(0, 0, corner);
    platform::Picture p(image);
    for (auto filter : {&Blurr, &Sharpen}) {
        const QImage out = filter(p)->image();
        // A 3 x 3 filter has no full neighbourhood on the outermost pixels, so the whole ring
        // takes the colour of the source's pixel (0, 0) instead of keeping its own.
        for (int i = 0; i < 64; ++i) {
            QCOMPARE(out.pixel(i, 0), corner);
            QCOMPARE(out.pixel(i, 63), corner);
            QCOMPARE(out.pixel(0, i), corner);
            QCOMPARE(out.pixel(63, i), corner);
        }
    }
}

void TestMaskEffects::sharpenClampsChannels()
{
    // A white square on black: next to its edge the weighted sum leaves 0..255.
    QImage image = fixture::Filled(16, 0x000000);
    // The square covers 4 to 11, so column 3 is the last black one and column 4 the first white
    // one. Row 8 is far enough from the corners for the vertical edge alone to count.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    const QImage out = Sharpen(platform::Picture(image))->image();
    QCOMPARE(out.pixel(3, 8), qRgb(0, 0, 0));       // -0.25 * 255 clamped up
    QCOMPARE(out.pixel(4, 8), qRgb(255, 255, 255)); // 1.25 * 255 clamped down
    QCOMPARE(out.pixel(8, 8), qRgb(255, 255, 255));
}

void TestMaskEffects::softenAndHardenPassCounts()
{
    const QImage dot = [] {
        QImage image = fixture::Filled(512, 0x000000);
        image.setPixel(256, 256, qRgb(255, 255, 255));
        return image;
    }();
    fixture::StartEditing(fixture::Noise(512), dot);
    QImage expected = dot;
    // The expected mask is built with the engine's own filters and carried from step to step, so
    // this test pins the number of passes and leaves the pixel values to the tests above.
    const auto apply = [&](PictureRef (*filter)(const platform::Picture&), int passes) {
        for (int i = 0; i < passes; ++i)
            expected = filter(platform::Picture(expected))->image();
    };
    // Each command and the filter passes it should add to the current mask.
    const struct { bool soften; int blurs; int sharpens; } steps[] = {
        {true, 0, 0}, {true, 1, 0}, {true, 2, 0},             // k = 1, 2, 3
        {false, 1, 0},                                         // k = 2
        {false, 0, 0}, {false, 0, 0}, {false, 0, 0}, {false, 0, 1}, // k = 1, 0, -1, -2
    };
    // With k the value of BlurrHits after a command, a positive k blurs k - 1 times, even when the
    // command was to harden, and a negative k sharpens -k - 1 times.
    int state = 0;
    for (const auto& step : steps) {
        // Cleared before each command, so that even one which adds no pass has to set it again and
        // store an undo state.
        App().SomeThingHasChanged = false;
        step.soften ? DoBlur() : DoSharper();
        apply(&Blurr, step.blurs);
        apply(&Sharpen, step.sharpens);
        QCOMPARE(CurrentMask->image(), expected);
        QCOMPARE(SharperHits, -BlurrHits);
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(StateIndex, ++state);
        QCOMPARE(ResultPicture->maskIfAny()->image(), expected);
    }
    // Three soften commands less five harden commands leave 3 - 5 = -2.
    QCOMPARE(BlurrHits, -2);
}

void TestMaskEffects::eraseMaskMakesAllOpaque()
{
    platform::Picture mask(fixture::MixedMask(512));
    platform::Graphics g = mask.graphics();
    DoEraseMask(g, 512, 512);
    QCOMPARE(fixture::Count(mask.image(), 0x000000), 512 * 512);
}

QTEST_GUILESS_MAIN(TestMaskEffects)
#include "tst_maskeffects.moc"
