/*
 * Drives an upright slider with values, clicks and keys in a real window and checks the pointer's
 * position, the values reported and the pixels drawn. Positions count down from the top while
 * values count up from the bottom, so position 0 stands for the maximum. Each test gets a new
 * window and slider, sets the slider up, shows it and lets events settle before it reads anything,
 * because reports follow from a paint. Where a signal spy is made matters: before the window is
 * shown it also catches the report of the first paint, afterwards only later changes.
 */
#include "controls/CSliderV.h"
#include "support/SliderHarness.h"

#include "appstate/InterfacePictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <utility>

// The mirror dialog's height slider: upright, the maximum at the top.
class TestSliderV : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPaintReportsTheTopWithTheLegendAlongTheTrack();
    void setValuePlacesThePointerFromTheTop_data();
    void setValuePlacesThePointerFromTheTop();
    void clicksAlongTheTrack_data();
    void clicksAlongTheTrack();
    void plusMovesUpAndMinusDown_data();
    void plusMovesUpAndMinusDown();
    void keysDoNothingWithTheMouseOutside();
    void realSliderComputesFromThePosition();
    void legendLeftMovesTheTrackRight();
    void legendLeftStaysWholeInTheCanvas();
    void legendShapeMadeAnewDrawsTheSame();
    void refusesAsTheHorizontalOne();

private:
    CSliderV* MakeMirror();

    std::unique_ptr<SliderWindow> window_;
    // Not owned here: the window is the slider's parent and deletes it.
    CSliderV* slider_ = nullptr;
};

void TestSliderV::initTestCase()
{
    UseBuiltPictures();
    // A failure here keeps the test functions from running; without the pictures a set-up would
    // throw.
    QVERIFY2(LineTop() && PointeurLeft(), "the slider pictures are not built");
}

void TestSliderV::init()
{
    window_ = std::make_unique<SliderWindow>();
    slider_ = new CSliderV(window_.get());
    slider_->move(20, 20);
}

void TestSliderV::cleanup()
{
    // The mouse has to leave while window and slider still exist, or it could rest on the slider
    // of the next test's window.
    if (window_->isVisible())
        MoveMouseOutOf(*slider_);
    window_.reset();
    slider_ = nullptr;
}

CSliderV* TestSliderV::MakeMirror()
{
    // QVERIFY returns without a value, which a function returning a pointer cannot do, so it sits
    // in a lambda. A failure is recorded but ends only the lambda.
    [&] { QVERIFY(slider_->Resize(200, 0, 256, QStringLiteral("Pixels"), 8, 0, 0)); }();
    return slider_;
}

void TestSliderV::firstPaintReportsTheTopWithTheLegendAlongTheTrack()
{
    MakeMirror();
    // Connected before the window is shown, since the first paint already reports the maximum,
    // 256, for a pointer at position 0.
    QSignalSpy spy(slider_, &CSliderV::ValueChanged);
    ShowAndSettle(*window_);
    QCOMPARE(Reports(spy), QList<double>{256.0});
    QCOMPARE(slider_->PointerPosition(), 0);
    QCOMPARE(slider_->height(), 200 + LineTop()->height() + 6);

    // Right of the track only the legend is drawn: black, turned a quarter
    // back to read upward with its baseline at x 31, covering y .. y + width.
    const QFont font = LegendTestFont();
    const QString text = QStringLiteral("256 Pixels");
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    const QImage canvas = CanvasPixels(*window_, *slider_);
    QImage expected(canvas.size(), QImage::Format_RGB32);
    expected.fill(kWindowColor);
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // After the turn the text runs upward from its origin, so the origin is the lower end of the
    // legend: the top edge y plus the text width w. Only y is cut to a whole pixel, before w is
    // added.
    painter.translate(31, int(LineTop()->height() + 3 + (200 - w) / 2) + w);
    // The angle is in radians, a hair short of a quarter turn, and rotate() takes degrees. The
    // band is compared pixel for pixel, so the drawing steps here have to give exactly the
    // slider's own result.
    painter.rotate(-1.570796325 * 180.0 / 3.14159265358979323846);
    painter.drawText(QPointF(0, 0), text);
    painter.end();
    const int right = LineVerM()->width() * 2 / 3 + 1;
    const QRect band(right, 0, canvas.width() - right, canvas.height());
    QCOMPARE(canvas.copy(band), expected.copy(band));

    // The legend's ink runs along the track, taller than it is wide.
    int top = canvas.height(), bottom = -1;
    // The limits start crossed, so the first dark pixel sets both; with no ink at all, bottom -
    // top is negative and the check below fails.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = band.left(); x < canvas.width(); ++x)
            if (qGray(canvas.pixel(x, y)) < 0x20) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    QVERIFY(bottom - top > 50);
}

void TestSliderV::setValuePlacesThePointerFromTheTop_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("reported");
    // Position is 200 - 128 * 200 / 256 = 100, and back again 256 - 100 * 256 / 200 = 128.
    QTest::newRow("the start value") << 128 << 100 << 128.0;
    QTest::newRow("the maximum") << 256 << 0 << 256.0;
    QTest::newRow("the minimum") << 0 << 200 << 0.0;
}

void TestSliderV::setValuePlacesThePointerFromTheTop()
{
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(double, reported);
    MakeMirror();
    ShowAndSettle(*window_);
    QSignalSpy spy(slider_, &CSliderV::ValueChanged);
    slider_->SetValue(value);
    Settle();
    QCOMPARE(slider_->PointerPosition(), position);
    // The first paint has already reported 256, so setting 256 again is no change and the spy
    // stays empty.
    QCOMPARE(Reports(spy), value == 256 ? QList<double>{} : QList<double>{reported});
    QCOMPARE(slider_->GetValue(), reported);
}

void TestSliderV::clicksAlongTheTrack_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<double>("reported");
    // The pointer's reference point lies 8 pixels into the canvas: y 5 is above it and gives
    // position 0, y 108 gives 100, and y 210 is past the travel of 200 and gives the minimum.
    QTest::newRow("near the top") << 5 << 256.0;
    QTest::newRow("the middle") << 108 << 128.0;
    QTest::newRow("below the travel") << 210 << 0.0;
}

void TestSliderV::clicksAlongTheTrack()
{
    QFETCH(int, y);
    QFETCH(double, reported);
    MakeMirror();
    // 64 differs from the value of every row, so each click has a change to report.
    slider_->SetValue(64);
    ShowAndSettle(*window_);
    QSignalSpy spy(slider_, &CSliderV::ValueChanged);
    ClickCanvas(*slider_, QPoint(10, y));
    QCOMPARE(Reports(spy), QList<double>{reported});
}

void TestSliderV::plusMovesUpAndMinusDown_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("reported");
    // Eight intervals over 200 pixels put a tick every 25. One step up from 100 is 75, which reads
    // 256 - 75 * 256 / 200 = 160.
    QTest::newRow("+ from 100") << 100 << '+' << 75 << 160.0;
    QTest::newRow("- from 100") << 100 << '-' << 125 << 96.0;
    QTest::newRow("+ at the top stays") << 0 << '+' << 0 << 256.0;
    QTest::newRow("- at the bottom stays") << 200 << '-' << 200 << 0.0;
}

void TestSliderV::plusMovesUpAndMinusDown()
{
    QFETCH(int, from);
    QFETCH(char, key);
    QFETCH(int, to);
    QFETCH(double, reported);
    MakeMirror();
    ShowAndSettle(*window_);
    // The mouse must be over the slider for keys to count. For the row at 200 the click lands at y
    // 208, past the travel, and so puts the pointer at the very end.
    MoveMouseInto(*slider_, QPoint(10, from + 8));
    ClickCanvas(*slider_, QPoint(10, from + 8));
    QCOMPARE(slider_->PointerPosition(), from);
    TypeOnCanvas(*slider_, key);
    QCOMPARE(slider_->PointerPosition(), to);
    QCOMPARE(slider_->GetValue(), reported);
}

void TestSliderV::keysDoNothingWithTheMouseOutside()
{
    MakeMirror();
    slider_->SetValue(128);
    ShowAndSettle(*window_);
    MoveMouseInto(*slider_, QPoint(10, 50));
    MoveMouseOutOf(*slider_);
    TypeOnCanvas(*slider_, '+');
    QCOMPARE(slider_->PointerPosition(), 100);
    // The slider ignores the key but still passes it on to its window.
    QCOMPARE(window_->keysReceived, QList<int>{Qt::Key_Plus});
}

void TestSliderV::realSliderComputesFromThePosition()
{
    QVERIFY(slider_->Resize(200, 0.0, 10.0, QString(), 10, 0));
    QSignalSpy spy(slider_, &CSliderV::ValueChanged);
    slider_->SetValue(2.5);
    ShowAndSettle(*window_);
    // 2.5 is a quarter of the range up from the bottom: 200 - 50 = 150 from the top.
    QCOMPARE(slider_->PointerPosition(), 150);
    QCOMPARE(Reports(spy), QList<double>{2.5});
}

void TestSliderV::legendLeftMovesTheTrackRight()
{
    QVERIFY(slider_->Resize(200, 0, 256, QStringLiteral("Pixels"), 8, 1, 0));
    // The minimum puts the pointer at the bottom, clear of the top rows examined below.
    slider_->SetValue(0);
    ShowAndSettle(*window_);
    const QFont font = LegendTestFont();
    const int shift = int(QFontMetricsF(font).height() - LineVerM()->width() / 3.0);
    const QImage canvas = CanvasPixels(*window_, *slider_);
    // The track's top cap begins at x = shift: nothing of it left of there.
    const QImage top = canvas.copy(0, 2, shift, 10);
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            QCOMPARE(top.pixel(x, y), kWindowColor);
    QVERIFY(canvas.pixel(shift + 4, 8) != kWindowColor);
}

void TestSliderV::refusesAsTheHorizontalOne()
{
    MakeMirror();
    const QSize size = slider_->size();
    // Each call breaks one rule: equal bounds, no tick interval, then a travel of 12, which is too
    // short although its bounds and ticks are valid.
    QVERIFY(!slider_->Resize(200, 7, 7, QStringLiteral("Pixels"), 8, 0, 0));
    QVERIFY(!slider_->Resize(200, 0, 256, QStringLiteral("Pixels"), 0, 0, 0));
    QVERIFY(!slider_->Resize(12, 0, 9, QStringLiteral("Pixels"), 8, 0, 0));
    QCOMPARE(slider_->size(), size);
}

// Left of the track the turned legend would start left of the canvas: it is
// kept whole, its ascent against the canvas's left edge, and reads there.
void TestSliderV::legendLeftStaysWholeInTheCanvas()
{
    QVERIFY(slider_->Resize(200, 0, 256, QStringLiteral("Pixels"), 8, 1, 0));
    slider_->SetValue(256); // the pointer at the top, away from the legend
    ShowAndSettle(*window_);
    const QImage canvas = CanvasPixels(*window_, *slider_);

    const QFont font = LegendTestFont();
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("256 Pixels");
    const double w = metrics.horizontalAdvance(text);
    const int shift = int(metrics.height() - LineVerM()->width() / 3.0);
    // Guards the test itself: if the ascent fitted to the left of that point, the legend would be
    // whole without being moved and the checks below would prove nothing.
    QVERIFY2(shift + 1 < metrics.ascent(), "at the given point the legend would fit anyway");
    // Rounded up, not cut, so that the whole ascent lies right of the canvas's left edge.
    const int x = int(std::ceil(metrics.ascent()));
    const int y = int(LineTop()->height() + 3 + (200 - w) / 2);
    // The legend alone at that point, on the canvas and on a wider picture.
    const auto glyphs = [&](int margin) {
        // The margin widens the picture on both sides and shifts the text with it. Ink cut off at
        // margin 0 would show up at margin 40, so equal sums mean that nothing is clipped.
        QImage image(canvas.width() + 2 * margin, canvas.height(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.translate(x + margin, y + w);
        painter.rotate(-90.0);
        painter.drawText(QPointF(0, 0), text);
        painter.end();
        int ink = 0;
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column)
                ink += qGray(image.pixel(column, row));
        return std::pair{image, ink};
    };
    const auto [onCanvas, inkOnCanvas] = glyphs(0);
    const auto [unbounded, allInk] = glyphs(40);
    QCOMPARE(inkOnCanvas, allInk);
    // Black on the light track and on the window's colour beside it.
    const double contrast = LegendContrast(canvas, onCanvas);
    // The sign tells dark from light: this black legend must come out clearly negative, where the
    // horizontal slider's white one is positive.
    QVERIFY2(contrast <= -120, qPrintable(QString::number(contrast)));
}

// The legend's shape can be made anew from outside; before any set-up the
// slider still draws and reports nothing, afterwards it draws as before.
void TestSliderV::legendShapeMadeAnewDrawsTheSame()
{
    QSignalSpy spy(slider_, &CSliderV::ValueChanged);
    slider_->SetStringShape();
    ShowAndSettle(*window_);
    QVERIFY(spy.isEmpty());

    MakeMirror();
    // Set before the new set-up is painted, so the paint finds the pointer at 100 and the only
    // report is 128, with no 256 ahead of it.
    slider_->SetValue(128);
    slider_->Cnvs()->repaint();
    Settle();
    const QImage before = CanvasPixels(*window_, *slider_);
    // Neither the value nor the set-up changes here, so the repaint must give the same pixels and
    // no second report.
    slider_->SetStringShape();
    slider_->Cnvs()->repaint();
    Settle();
    QCOMPARE(CanvasPixels(*window_, *slider_), before);
    QCOMPARE(Reports(spy), QList<double>{128.0});
}

QTEST_MAIN(TestSliderV)
#include "tst_sliderv.moc"
