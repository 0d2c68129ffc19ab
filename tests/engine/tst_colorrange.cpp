// The colour range, the tool-shape walk, mask building and colour change.
#include "engine/OpenSaveSharePict.h"
#include "engine/ToolShapeWalk.h"
#include "support/EngineFixture.h"

#include <QTest>

using namespace OpenSaveSharePict;

namespace {

// Visitor handed to the shape walk. The walk announces a row and then its pixels, so each x is
// paired with the latest y. The list keeps the order of the visits, which the tests check as well
// as the set of pixels.
struct VisitRecorder {
    QList<QPoint> visits;
    int y = 0;
    void row(int r) { y = r; }
    void pixel(int x) { visits.append(QPoint(x, y)); }
};

} // namespace

// The engine keeps its settings in plain globals, and these tests assign them directly. init()
// restores only the shape, the tool size, the pick flag and the transparent background. The red,
// green and blue bounds survive from one test to the next, so a test that depends on a range has
// to set it itself. All tests watch the engine through the same fake window.
class TestColorRange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rangeAroundPickedColour_data();
    void rangeAroundPickedColour();
    void rangeUnchangedBeforeAnyPick();
    void boundsAreInclusive();
    void clampsToCanvas();
    void rectangleWalk_data();
    void rectangleWalk();
    void ellipseWalk();
    void ellipseRowsBeyondItsHeightHoldNothing();
    void walkOfUnknownShapeVisitsNothing();
    void maskNotBuildsFromRange();
    void maskNotEchoColour_data();
    void maskNotEchoColour();
    void changeColorInsideShapeOnly();
    void colorizeFillsTheShape();

private:
    QTemporaryDir temp_;
    FakeMainWindow mw_;
};

void TestColorRange::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    // The engine is given the address of mw_, which is why the window is a member that outlives
    // every test function.
    StartUp(&mw_);
}

void TestColorRange::init()
{
    // Qt Test runs init() before each test function and each data row, so a test that changes the
    // shape cannot affect the next one. Shape 2 is the rectangle, 0 and 1 walk as ellipses.
    ModeShape = 2;
    ToolSizeX = ToolSizeY = 20;
    // Needed because rangeUnchangedBeforeAnyPick leaves this flag false, which would stop
    // SetTolerance from updating the range.
    ColorsToMaskInited = true;
    mw_.BgkTransparentOn = true;
}

void TestColorRange::rangeAroundPickedColour_data()
{
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QList<int>>("bounds"); // half-width, red, green, blue min and max
    // The tolerance is a percentage of 255: 20 gives a half-width of 51. Red 10 - 51 is clamped to
    // 0 and blue 250 + 51 to 255, while green stays whole at 149 to 251.
    QTest::newRow("20 around (10,200,250)") << 20 << qRgb(10, 200, 250)
                                            << QList<int>{51, 0, 61, 149, 251, 199, 255};
    // 5 % of 255 is 12.75, cut down to 12 and not rounded, hence 88 to 112.
    QTest::newRow("default 5") << 5 << qRgb(100, 100, 100) << QList<int>{12, 88, 112, 88, 112, 88, 112};
    QTest::newRow("0: the colour alone") << 0 << qRgb(1, 2, 3) << QList<int>{0, 1, 1, 2, 2, 3, 3};
    QTest::newRow("100: everything") << 100 << qRgb(1, 2, 3) << QList<int>{255, 0, 255, 0, 255, 0, 255};
}

void TestColorRange::rangeAroundPickedColour()
{
    QFETCH(int, tolerance);
    QFETCH(QRgb, colour);
    QFETCH(QList<int>, bounds);
    // SetTolerance takes no argument: it works from the window's picked colour and from Tolerance,
    // so both are set before the call.
    mw_.SetRPickerColor(colour);
    // Forgets the states left by earlier rows, so that the On values checked below come from this
    // SetTolerance call.
    mw_.clearControls();
    Tolerance = tolerance;
    SetTolerance();
    QCOMPARE((QList<int>{ToleranceRed, RedMin, RedMax, GreenMin, GreenMax, BlueMin, BlueMax}), bounds);
    QCOMPARE(ToleranceGreen, ToleranceRed);
    QCOMPARE(ToleranceBlue, ToleranceRed);
    // The window holds its swatch colours without alpha, whereas qRgb sets alpha to 255; the mask
    // removes it. The first row gives 0x0095C7 here and 0x3DFBFF for the maximum.
    QCOMPARE(mw_.rPickerMin, qRgb(bounds[1], bounds[3], bounds[5]) & 0xFFFFFF);
    QCOMPARE(mw_.rPickerMax, qRgb(bounds[2], bounds[4], bounds[6]) & 0xFFFFFF);
    QCOMPARE(mw_.visible(Control::RPickerMin), Setting::On);
    QCOMPARE(mw_.visible(Control::RPickerMax), Setting::On);
    // Only the two end swatches are switched on; the middle one, the picked colour, is left as it
    // was.
    QCOMPARE(mw_.visible(Control::RPicker), Setting::Leave);
}

void TestColorRange::rangeUnchangedBeforeAnyPick()
{
    mw_.SetRPickerColor(qRgb(10, 200, 250));
    Tolerance = 20;
    SetTolerance();
    // From here on a recomputed range would show: black with a tolerance of 90 would give a RedMax
    // of 229 instead of the 61 left by the first call (10 + 51).
    ColorsToMaskInited = false;
    mw_.SetRPickerColor(qRgb(0, 0, 0));
    mw_.calls.clear();
    Tolerance = 90;
    SetTolerance();
    QCOMPARE(RedMax, 61);
    QVERIFY(mw_.calls.isEmpty());
}

void TestColorRange::boundsAreInclusive()
{
    // Green and blue accept everything, so only red can reject the four colours tried next.
    RedMin = 10; RedMax = 20; GreenMin = 0; GreenMax = 255; BlueMin = 0; BlueMax = 255;
    QVERIFY(ItIsAboutSameColorAsColorToBeMasked(qRgb(10, 5, 5)));
    QVERIFY(ItIsAboutSameColorAsColorToBeMasked(qRgb(20, 5, 5)));
    QVERIFY(!ItIsAboutSameColorAsColorToBeMasked(qRgb(9, 5, 5)));
    QVERIFY(!ItIsAboutSameColorAsColorToBeMasked(qRgb(21, 5, 5)));
    // Equal bounds accept a single value. The single-channel test looks at green alone: (0, 7, 0)
    // passes although its red 0 is below RedMin.
    GreenMin = GreenMax = 7;
    QVERIFY(IsAboutSameGreen(qRgb(0, 7, 0)));
    QVERIFY(!IsAboutSameGreen(qRgb(0, 8, 0)));
}

void TestColorRange::clampsToCanvas()
{
    // The clamps change their argument in place. On a canvas of 512 the last valid index is 511,
    // so 512 is already out of range.
    int v = -5; CheckXmin(v); QCOMPARE(v, 0);
    v = 511; CheckXmax(v); QCOMPARE(v, 511);
    v = 512; CheckXmax(v); QCOMPARE(v, 511);
    v = 600; CheckYMax(v); QCOMPARE(v, 511);
    v = -1; CheckYmin(v); QCOMPARE(v, 0);
}

void TestColorRange::rectangleWalk_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("size");
    // Both edges of the box belong to it: a size of 20 around 100 covers 90 to 110, which is 21
    // columns.
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("lastValue");
    QTest::newRow("20 x 20 at (100, 100)") << QPoint(100, 100) << 20 << QRect(QPoint(90, 90), QPoint(110, 110)) << 110;
    QTest::newRow("20 x 20 at (5, 5)") << QPoint(5, 5) << 20 << QRect(QPoint(0, 0), QPoint(15, 15)) << 64;
    // An odd size is halved with its fraction and the results are cut down: 50 - 3.5 gives 46 and
    // 50 + 3.5 gives 53, so 8 columns are visited.
    QTest::newRow("7 x 7: no step") << QPoint(50, 50) << 7 << QRect(QPoint(46, 46), QPoint(53, 53)) << 0;
    // 256 + 256 would be 512; the walk stops at the last pixel, 511.
    QTest::newRow("whole canvas") << QPoint(256, 256) << 512 << QRect(0, 0, 512, 512) << 100;
}

void TestColorRange::rectangleWalk()
{
    QFETCH(QPoint, centre);
    QFETCH(int, size);
    QFETCH(QRect, box);
    QFETCH(int, lastValue);
    VisitRecorder recorder;
    detail::WalkToolShape(centre.x(), centre.y(), size, size, 512, 512, recorder);
    QCOMPARE(recorder.visits.size(), box.width() * box.height());
    // The walk starts at the bottom right corner, goes leftwards along a row, then up to the next
    // row. Index box.width() is therefore the first pixel of the second row, and the top left
    // corner comes last.
    QCOMPARE(recorder.visits.first(), box.bottomRight());
    QCOMPARE(recorder.visits.at(1), box.bottomRight() - QPoint(1, 0));
    QCOMPARE(recorder.visits.at(box.width()), QPoint(box.right(), box.bottom() - 1));
    QCOMPARE(recorder.visits.last(), box.topLeft());
    QCOMPARE(mw_.progress.values.last(), lastValue);
    QVERIFY(!mw_.progress.isVisible());
    // For this one row the whole progress sequence is checked: the bar moves by single units from
    // 0 to 110, without jumps.
    if (size == 20 && centre.x() == 100) {
        QList<int> expected{0};
        for (int v = 1; v <= 110; ++v)
            expected << v;
        QCOMPARE(mw_.progress.values, expected);
    }
}

void TestColorRange::ellipseWalk()
{
    // Shapes 0 and 1 must give the same ellipse: full width on the centre row, a single pixel at
    // each pole.
    for (int shape : {0, 1}) {
        ModeShape = shape;
        VisitRecorder recorder;
        detail::WalkToolShape(100, 100, 20, 20, 512, 512, recorder);
        QList<int> row100, row90, row110;
        for (const QPoint& p : recorder.visits) {
            if (p.y() == 100) row100 << p.x();
            if (p.y() == 90) row90 << p.x();
            if (p.y() == 110) row110 << p.x();
        }
        QCOMPARE(row100.size(), 21);
        QCOMPARE(row100.first(), 110);
        QCOMPARE(row100.last(), 90);
        QCOMPARE(row90, QList<int>{100});
        QCOMPARE(row110, QList<int>{100});
        // The ellipse is walked from the bottom up like the rectangle, so its lower pole comes
        // first.
        QCOMPARE(recorder.visits.first(), QPoint(100, 110));
    }
}

void TestColorRange::ellipseRowsBeyondItsHeightHoldNothing()
{
    // A box taller than the ellipse: rows farther than ToolSizeY / 2 from the
    // centre have no arc sine and get no pixel.
    ModeShape = 1;
    // The walk below is given a height of 15 while the tool height is 9. Its box spans rows 92 to
    // 107, but the half height of 4.5 reaches only rows at most 4 away from 100, which gives 96 to
    // 104.
    ToolSizeX = 9;
    ToolSizeY = 9;
    VisitRecorder recorder;
    detail::WalkToolShape(100, 100, 9, 15, 512, 512, recorder);
    // Starting values outside the canvas, so that a walk without any pixel fails the two
    // comparisons.
    int top = 1000, bottom = -1;
    for (const QPoint& p : recorder.visits) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    QCOMPARE(top, 96);
    QCOMPARE(bottom, 104);
    QCOMPARE(mw_.progress.hides, mw_.progress.shows);
}

void TestColorRange::walkOfUnknownShapeVisitsNothing()
{
    ModeShape = 3;
    VisitRecorder recorder;
    detail::WalkToolShape(100, 100, 20, 20, 512, 512, recorder);
    QVERIFY(recorder.visits.isEmpty());
    // Even when nothing is drawn, each showing of the progress bar must be matched by a hiding.
    QCOMPARE(mw_.progress.hides, mw_.progress.shows);
}

void TestColorRange::maskNotBuildsFromRange()
{
    // Columns: in-range colour, out-of-range colour; rows: mask white, grey, black.
    platform::Picture picture(fixture::Filled(512, qRgb(200, 0, 0)));
    platform::Picture mask(fixture::Filled(512, 0x000000));
    picture.graphics().fillRect(0, 0, 256, 512);
    for (int x = 0; x < 512; ++x) {
        picture.image().setPixel(x, 0, x < 256 ? qRgb(10, 200, 250) : qRgb(200, 0, 0));
    }
    platform::Graphics gp = picture.graphics();
    // This is not the picked colour itself but lies within its range at tolerance 20: red 0 to 61,
    // green 149 to 251, blue 199 to 255. The right half, (200, 0, 0), falls outside on all three
    // channels.
    gp.setForeColor(qRgb(20, 190, 240));
    gp.fillRect(0, 0, 256, 512);
    platform::Graphics gm = mask.graphics();
    gm.setForeColor(0xFFFFFF);
    // The mask gets white rows 0 to 99 and grey rows 100 to 199; the rest stays black.
    gm.fillRect(0, 0, 512, 100);
    gm.setForeColor(0x808080);
    gm.fillRect(0, 100, 512, 100);
    mw_.SetRPickerColor(qRgb(10, 200, 250));
    Tolerance = 20;
    SetTolerance();
    // A box of 512 around (256, 256) covers the whole canvas, and the true asks to keep pixels
    // that are already white.
    MaskNot(gp, gm, qRgb(10, 200, 250), true, 256, 256, 512, 512);
    // In range: white. Already white: kept, even out of range. Grey: decided again.
    QCOMPARE(gm.pixel(10, 300), 0xFFFFFFFFu);
    QCOMPARE(gm.pixel(300, 50), 0xFFFFFFFFu);
    QCOMPARE(gm.pixel(300, 150), 0xFF000000u);
    QCOMPARE(gm.pixel(10, 150), 0xFFFFFFFFu);
    QCOMPARE(gm.pixel(300, 300), 0xFF000000u);
    // The left half is in range, 131072 pixels; the right half adds the 100 rows that were white
    // before. With the 105472 black ones below this makes all 262144 pixels, so no grey is left.
    QCOMPARE(fixture::Count(gm.image(), 0xFFFFFF), 256 * 512 + 256 * 100);
    QCOMPARE(fixture::Count(gm.image(), 0x000000), 256 * 412);
    // Kept pixels are not echoed.
    QCOMPARE(qAlpha(mw_.surface.pixel(300, 50)), 0);
    QCOMPARE(mw_.surface.pixel(10, 300), 0xFFFFFFFFu);

    // Without keep every pixel is decided again.
    MaskNot(gp, gm, 0, false, 256, 256, 512, 512);
    // The white rows of the right half are now turned black, which leaves the left half alone.
    QCOMPARE(fixture::Count(gm.image(), 0xFFFFFF), 256 * 512);
}

void TestColorRange::maskNotEchoColour_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("echo");
    // With transparency on, the background colour is ignored: the square of the checkerboard at
    // the tested point is white, although the colour given is black.
    QTest::newRow("checkerboard") << true << QRgb(0x000000) << QRgb(0xFFFFFFFF);
    QTest::newRow("black") << false << QRgb(0x000000) << QRgb(0xFF000000);
    // The background is given without alpha, but its echo must be opaque.
    QTest::newRow("a colour") << false << QRgb(0x336699) << QRgb(0xFF336699);
}

void TestColorRange::maskNotEchoColour()
{
    QFETCH(bool, transparent);
    QFETCH(QRgb, background);
    QFETCH(QRgb, echo);
    mw_.BgkTransparentOn = transparent;
    mw_.BgkColor = background;
    // Starts from a fully transparent surface, so that a pixel that was not echoed still reads 0.
    mw_.surface.fill(0u);
    platform::Picture picture(fixture::Filled(512, qRgb(7, 7, 7)));
    platform::Picture mask(fixture::Filled(512, 0x000000));
    // The picture is a uniform 7, inside 0 to 10, so that only the tool shape limits what is
    // echoed. The box covers columns 90 to 110, and 89 is the first one outside it.
    RedMin = GreenMin = BlueMin = 0;
    RedMax = GreenMax = BlueMax = 10;
    platform::Graphics gp = picture.graphics(), gm = mask.graphics();
    MaskNot(gp, gm, 0, true, 100, 100, 20, 20);
    QCOMPARE(mw_.surface.pixel(100, 100), echo);
    QCOMPARE(mw_.surface.pixel(89, 100), 0u);
    QVERIFY(mw_.surfaceChanges > 0);
}

void TestColorRange::changeColorInsideShapeOnly()
{
    QImage image = fixture::Noise(512);
    // The same in-range colour is put in the centre, one column left of the box (90 to 110) and
    // far away: only the position can tell them apart in the first call.
    image.setPixel(100, 100, qRgb(30, 200, 230));
    image.setPixel(89, 100, qRgb(30, 200, 230));
    image.setPixel(300, 300, qRgb(30, 200, 230));
    platform::Picture picture(image);
    RedMin = 0; RedMax = 61; GreenMin = 149; GreenMax = 251; BlueMin = 199; BlueMax = 255;
    platform::Graphics g = picture.graphics();
    ChangeColor(g, qRgb(10, 200, 250), 0xFF0000, 100, 100, 20, 20);
    QCOMPARE(g.pixel(100, 100), 0xFFFF0000u);
    QCOMPARE(g.pixel(89, 100), qRgb(30, 200, 230));

    // The whole canvas: every pixel in the box, and nothing else.
    ChangeColor(g, 0, 0xFF0000, 256, 256, 512, 512);
    // The reference is the image as it was before either call. Pixels painted by the first call
    // still compare well: they were in range, so red is expected there too, and red 255 itself is
    // outside the range.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const QRgb before = image.pixel(x, y);
            const QRgb expected = ItIsAboutSameColorAsColorToBeMasked(before) ? 0xFFFF0000u : before;
            if (g.pixel(x, y) != expected)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    QVERIFY(!mw_.progress.isVisible());
}

void TestColorRange::colorizeFillsTheShape()
{
    platform::Picture picture(fixture::Noise(512));
    platform::Graphics g = picture.graphics();
    Colorize(g, 0x00FF00, 5, 5, 20, 20);
    // The box around (5, 5) is cut at the canvas edge to 0 to 15 both ways, 16 x 16 = 256 pixels.
    // The exact count also relies on the noise having no pure green elsewhere.
    QCOMPARE(fixture::Count(picture.image(), 0x00FF00), 256);
    QCOMPARE(g.pixel(15, 15), 0xFF00FF00u);
}

QTEST_GUILESS_MAIN(TestColorRange)
#include "tst_colorrange.moc"
