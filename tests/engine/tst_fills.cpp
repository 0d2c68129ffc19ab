// The two seed fills: connectivity, their quirks at the edges and over
// transparent pixels, the stack's capacity and what they show meanwhile.
#include "engine/OpenSaveSharePict.h"
#include "engine/TPile.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"

#include "platform/core/NilObjectException.h"

#include <QTest>
#include <new>
#include <stdexcept>

using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kTarget = 0x3366CC, kOther = 0x101010, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr QRgb kPaint = 0xFF8000;

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

} // namespace

class TestFills : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void wholeCanvas();
    void diagonalNeighboursAreNotConnected();
    void clickedPixelIsAlwaysDrawn();
    void edgeColumnsJoinTheRun();
    void runsCrossTransparentPixelsButNeverSeedThem();
    void greyMaskIsFilled();
    void overflowBeepsAndKeepsThePartialFill_data();
    void overflowBeepsAndKeepsThePartialFill();
    void onlyAMissingObjectOrMemoryEndsAFillWithTheBeep_data();
    void onlyAMissingObjectOrMemoryEndsAFillWithTheBeep();
    void colorFillOnItsOwnColourDoesNothing();
    void colorFill();
    void colorFillWithAColourInRange();

private:
    void setPixels(const QList<QPoint>& points, QRgb colour);
    void flood(int x, int y);
    QImage& pict() { return CurrentPicture->image(); }
    QImage& mask() { return CurrentMask->image(); }
    QTemporaryDir temp_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
};

void TestFills::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    StartUp(&mw_);
    SetDocumentServices(&doc_);
}

void TestFills::init()
{
    doc_.reset();
    fixture::StartEditing(fixture::Filled(512, kOther), fixture::Filled(512, kBlack));
    mw_.surface.fill(0u);
    mw_.BgkTransparentOn = true;
    mw_.progress = FakeProgress();
    // The range holds kTarget alone.
    mw_.SetRPickerColor(kTarget);
    ColorsToMaskInited = true;
    Tolerance = 0;
    SetTolerance();
}

void TestFills::setPixels(const QList<QPoint>& points, QRgb colour)
{
    for (const QPoint& p : points)
        pict().setPixel(p, colour | 0xFF000000u);
}

void TestFills::flood(int x, int y)
{
    platform::Graphics gPict = CurrentPicture->graphics();
    platform::Graphics gMask = CurrentMask->graphics();
    FloodFill(x, y, gPict, gMask);
}

void TestFills::wholeCanvas()
{
    pict().fill(kTarget | 0xFF000000u);
    flood(300, 200);
    QCOMPARE(fixture::Count(mask(), kWhite), 512 * 512);
    QCOMPARE(fixture::Count(mw_.surface, kWhite), 512 * 512);
    QCOMPARE(doc_.beeps, 0);
    // Indeterminate while it ran, hidden after, redrawn once per seed.
    QCOMPARE(mw_.progress.shows, 1);
    QCOMPARE(mw_.progress.hides, 1);
    QVERIFY(!mw_.progress.isVisible());
    QCOMPARE(mw_.progress.maximum(), 0);
    QVERIFY(mw_.progress.refreshes >= 512);
    QVERIFY(Pile);
    QCOMPARE(Pile->StackSize, 0);
    QVERIFY(Pile->x.empty() && Pile->y.empty());

    // Over a background colour the echo takes that colour.
    init();
    pict().fill(kTarget | 0xFF000000u);
    mw_.BgkTransparentOn = false;
    mw_.BgkColor = 0x00FF00;
    flood(0, 0);
    QCOMPARE(fixture::Count(mw_.surface, 0x00FF00), 512 * 512);
    QCOMPARE(fixture::Count(mask(), kWhite), 512 * 512);
}

void TestFills::diagonalNeighboursAreNotConnected()
{
    QList<QPoint> a, b;
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) {
            a << QPoint(x, y);
            b << QPoint(x + 10, y + 10);
        }
    setPixels(a + b, kTarget);
    flood(15, 15);
    QCOMPARE(fixture::Count(mask(), kWhite), 100);
    QCOMPARE(At(mask(), 19, 19), kWhite);
    QCOMPARE(At(mask(), 20, 20), kBlack);
}

void TestFills::clickedPixelIsAlwaysDrawn()
{
    // In range on both sides of an out-of-range click: the run goes left only.
    for (int x = 95; x <= 105; ++x)
        if (x != 100)
            setPixels({QPoint(x, 100)}, kTarget);
    flood(100, 100);
    for (int x = 90; x <= 110; ++x)
        QCOMPARE(At(mask(), x, 100) == kWhite, x >= 95 && x <= 100);
    QCOMPARE(fixture::Count(mask(), kWhite), 6);
}

void TestFills::edgeColumnsJoinTheRun()
{
    // Columns 0 and 511 are out of range, yet a scan that reaches them takes them.
    for (int x = 1; x <= 10; ++x)
        setPixels({QPoint(x, 50)}, kTarget);
    for (int x = 500; x <= 510; ++x)
        setPixels({QPoint(x, 60)}, kTarget);
    flood(5, 50);
    flood(505, 60);
    QCOMPARE(At(mask(), 0, 50), kWhite);
    QCOMPARE(At(mask(), 11, 50), kBlack);
    QCOMPARE(At(mask(), 511, 60), kWhite);
    QCOMPARE(At(mask(), 499, 60), kBlack);
    QCOMPARE(fixture::Count(mask(), kWhite), 11 + 12);

    // A run of column 0 alone seeds nothing above or below it.
    init();
    setPixels({QPoint(0, 80), QPoint(0, 81), QPoint(0, 79)}, kTarget);
    flood(0, 80);
    QCOMPARE(At(mask(), 0, 80), kWhite);
    QCOMPARE(At(mask(), 0, 81), kBlack);
    QCOMPARE(At(mask(), 0, 79), kBlack);
}

void TestFills::runsCrossTransparentPixelsButNeverSeedThem()
{
    for (int x = 100; x <= 120; ++x)
        setPixels({QPoint(x, 200)}, x >= 111 && x <= 115 ? kOther : kTarget);
    for (int x = 111; x <= 115; ++x)
        mask().setPixel(x, 200, 0xFFFFFFFFu);
    // Above the transparent stretch: transparent, out of range; above that, in range.
    mask().setPixel(113, 199, 0xFFFFFFFFu);
    setPixels({QPoint(113, 198)}, kTarget);

    flood(105, 200);
    for (int x = 100; x <= 120; ++x) {
        QCOMPARE(At(mask(), x, 200), kWhite);
        QCOMPARE(At(mw_.surface, x, 200), kWhite);
    }
    QCOMPARE(At(mask(), 121, 200), kBlack);
    QCOMPARE(At(mask(), 113, 198), kBlack);
    QCOMPARE(At(mw_.surface, 113, 199), 0u);
}

void TestFills::greyMaskIsFilled()
{
    QList<QPoint> region;
    for (int x = 200; x < 220; ++x)
        region << QPoint(x, 300);
    setPixels(region, kTarget);
    for (const QPoint& p : region)
        mask().setPixel(p, p.x() < 210 ? 0xFF808080u : 0xFFFEFEFEu);
    flood(215, 300);
    for (const QPoint& p : region)
        QCOMPARE(At(mask(), p.x(), p.y()), kWhite);
}

void TestFills::overflowBeepsAndKeepsThePartialFill_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("FloodFill, 5001 seeds") << false;
    QTest::newRow("ColorFill, 1001 seeds") << true;
}

void TestFills::overflowBeepsAndKeepsThePartialFill()
{
    // A grid: every even row whole, odd rows in range on even columns only.
    // Each whole row leaves a row of pending seeds behind it.
    QFETCH(bool, colour);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (y % 2 == 0 || x % 2 == 0)
                setPixels({QPoint(x, y)}, kTarget);
    const int inRange = fixture::Count(pict(), kTarget);
    int done = 0;
    if (colour) {
        platform::Graphics g = CurrentPicture->graphics();
        ColorFill(5, 0, g, kPaint);
        done = fixture::Count(pict(), kPaint);
        QCOMPARE(Pile->StackSize, 1001);
    } else {
        flood(5, 0);
        done = fixture::Count(mask(), kWhite);
        QCOMPARE(Pile->StackSize, 5001);
    }
    QCOMPARE(doc_.beeps, 1);
    QVERIFY(done > 512);
    QVERIFY(done < inRange);
    QVERIFY(Pile->x.empty() && Pile->y.empty());
    QVERIFY(!mw_.progress.isVisible());
    QCOMPARE(mw_.progress.hides, 1);
}

void TestFills::onlyAMissingObjectOrMemoryEndsAFillWithTheBeep_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("beeps"); // else the failure reaches the caller
    QTest::newRow("a missing object") << 0 << true;
    QTest::newRow("no memory") << 1 << true;
    QTest::newRow("anything else") << 2 << false;
}

void TestFills::onlyAMissingObjectOrMemoryEndsAFillWithTheBeep()
{
    QFETCH(int, failure);
    QFETCH(bool, beeps);
    pict().fill(kTarget | 0xFF000000u);
    // The bar is redrawn once as the fill starts, then once per seed: the
    // failure strikes at the first seed, inside the fill.
    int refreshes = 0;
    mw_.progress.onRefresh = [&] {
        if (++refreshes != 2)
            return;
        switch (failure) {
        case 0: throw platform::NilObjectException("no picture");
        case 1: throw std::bad_alloc();
        default: throw std::runtime_error("something else");
        }
    };
    bool reachedCaller = false;
    try {
        flood(10, 10);
    } catch (const std::exception&) {
        reachedCaller = true;
    }
    mw_.progress.onRefresh = {};
    QCOMPARE(reachedCaller, !beeps);
    QCOMPARE(doc_.beeps, beeps ? 1 : 0);
    // However the fill ended, the bar is gone and the stack emptied.
    QVERIFY(!mw_.progress.isVisible());
    QCOMPARE(mw_.progress.hides, 1);
    QVERIFY(Pile->x.empty() && Pile->y.empty());
}

void TestFills::colorFillOnItsOwnColourDoesNothing()
{
    pict().fill(kTarget | 0xFF000000u);
    setPixels({QPoint(40, 40)}, kPaint);
    const QImage before = pict().copy();
    TPile* const pile = Pile.get();
    platform::Graphics g = CurrentPicture->graphics();
    ColorFill(40, 40, g, kPaint);
    QCOMPARE(pict(), before);
    QCOMPARE(mw_.progress.shows, 0);
    QCOMPARE(doc_.beeps, 0);
    QCOMPARE(Pile.get(), pile);
    QCOMPARE(fixture::Count(mw_.surface, kPaint), 0);
}

void TestFills::colorFill()
{
    QList<QPoint> region;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 50; ++x)
            region << QPoint(x, y);
    setPixels(region, kTarget);
    setPixels({QPoint(50, 120)}, kTarget); // joined only to the right of the region's edge
    platform::Graphics g = CurrentPicture->graphics();
    ColorFill(10, 110, g, kPaint);
    QCOMPARE(fixture::Count(pict(), kPaint), 40 * 50 + 1);
    QCOMPARE(fixture::Count(mw_.surface, kPaint), 40 * 50 + 1);
    QCOMPARE(fixture::Count(mask(), kWhite), 0);
    QCOMPARE(doc_.beeps, 0);
    QCOMPARE(g.foreColor() & 0xFFFFFFu, kPaint);
}

void TestFills::colorFillWithAColourInRange()
{
    // The paint colour is in the range too: the fill still ends, painting all.
    Tolerance = 100;
    SetTolerance();
    pict().fill(kTarget | 0xFF000000u);
    platform::Graphics g = CurrentPicture->graphics();
    ColorFill(256, 256, g, kPaint);
    QCOMPARE(fixture::Count(pict(), kPaint), 512 * 512);
    QCOMPARE(doc_.beeps, 0);
}

QTEST_MAIN(TestFills)
#include "tst_fills.moc"
