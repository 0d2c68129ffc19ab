#include "controls/CSliderH.h"
#include "support/SliderHarness.h"

#include "appstate/InterfacePictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <limits>

// The main window's tolerance slider and its relatives, driven with the mouse
// and the keys and read back from the screen.
class TestSliderH : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setUpSizesTheControlAndDrawsTheTicks();
    void pressPutsThePointerAtTheCoordinate_data();
    void pressPutsThePointerAtTheCoordinate();
    void dragFollowsTheMouseWithinTheTrack();
    void firstPaintReportsAndShowsTheLegend();
    void paintReportsTheValueOfThePointersPixel();
    void handlersRunAfterThePaint();
    void everyValueSetReadsBack_data();
    void everyValueSetReadsBack();
    void keysStepFromTickToTick_data();
    void keysStepFromTickToTick();
    void keysDoNothingWithTheMouseOutside();
    void arrowKeysDoNotStep();
    void keysArePassedOnToTheWindow();
    void pointerIsHighlightedWhileTheMouseIsOver();
    void outlineFollowsTheSetUp();
    void refusedSetUpLeavesTheSliderAsItWas_data();
    void refusedSetUpLeavesTheSliderAsItWas();
    void travelIsNeverShorterThanTheBoundLabels();
    void secondSetUpKeepsTheLastReport();
    void realSliderFormatsItsLegend();
    void legendReadsAboveAndBelowTheTrack_data();
    void legendReadsAboveAndBelowTheTrack();

private:
    CSliderH* MakeTolerance();
    // The legend as the issue places it, drawn on the window's colour, for
    // comparison with the band of the canvas below the track.
    QImage ExpectedLegendBand(const QString& text, int canvasHeight, int rulerWidth, int top);

    std::unique_ptr<SliderWindow> window_;
    CSliderH* slider_ = nullptr;
};

void TestSliderH::initTestCase()
{
    UseBuiltPictures();
    QVERIFY2(LineLeft() && PointeurUp(), "the slider pictures are not built");
}

void TestSliderH::init()
{
    window_ = std::make_unique<SliderWindow>();
    slider_ = new CSliderH(window_.get());
    slider_->move(20, 20);
}

void TestSliderH::cleanup()
{
    // The next window opens where this one was: leave the mouse off its sliders.
    if (window_->isVisible())
        MoveMouseOutOf(*slider_);
    window_.reset();
    slider_ = nullptr;
}

CSliderH* TestSliderH::MakeTolerance()
{
    [&] { QVERIFY(slider_->Resize(300, 0, 100, QStringLiteral("%"), 10, 1, 0x7F7F7F)); }();
    return slider_;
}

QImage TestSliderH::ExpectedLegendBand(const QString& text, int canvasHeight, int rulerWidth, int top)
{
    const QFont font = LegendTestFont();
    const QFontMetricsF metrics(font);
    QImage band(slider_->Cnvs()->width(), canvasHeight, QImage::Format_RGB32);
    band.fill(kWindowColor);
    QPainter painter(&band);
    painter.setFont(font);
    const int x = int((rulerWidth - metrics.horizontalAdvance(text)) / 2 + 8);
    const int y = int(canvasHeight + metrics.ascent() - metrics.height());
    // White with a dark rim one pixel wide.
    painter.setPen(Qt::black);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                painter.drawText(QPointF(x + dx, y + dy), text);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x, y), text);
    painter.end();
    return band.copy(0, top, band.width(), canvasHeight - top);
}

void TestSliderH::setUpSizesTheControlAndDrawsTheTicks()
{
    MakeTolerance();
    slider_->SetValue(150); // the pointer out of sight, beyond the track
    ShowAndSettle(*window_);

    QCOMPARE(slider_->width(), 306 + LineRight()->width());
    QCOMPARE(slider_->Cnvs()->pos(), QPoint(3, 3));
    QCOMPARE(slider_->height(), slider_->Cnvs()->height() + 6);

    // Across the ruler band the black columns are the ticks, 8 pixels in.
    const QImage canvas = CanvasPixels(*window_, *slider_);
    QList<int> ticks;
    for (int x = 8; x < 8 + 300; ++x)
        if (canvas.pixel(x, 4) == 0xFF000000u)
            ticks.append(x - 8);
    QCOMPARE(ticks, (QList<int>{0, 29, 59, 89, 119, 149, 179, 209, 239, 269, 299}));
    // The base line runs the whole ruler just below the top.
    for (int x = 8; x < 8 + 300; ++x)
        QCOMPARE(canvas.pixel(x, 1), 0xFF000000u);
}

void TestSliderH::pressPutsThePointerAtTheCoordinate_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("position");
    QTest::newRow("left of the reference point") << 7 << 0;
    QTest::newRow("on the first tick") << 8 << 0;
    QTest::newRow("one past it") << 9 << 1;
    QTest::newRow("at the travel") << 300 << 292;
    QTest::newRow("past the travel") << 301 << 300;
}

void TestSliderH::pressPutsThePointerAtTheCoordinate()
{
    QFETCH(int, x);
    QFETCH(int, position);
    MakeTolerance();
    slider_->SetValue(50);
    ShowAndSettle(*window_);
    ClickCanvas(*slider_, QPoint(x, 10));
    QCOMPARE(slider_->PointerPosition(), position);
}

void TestSliderH::dragFollowsTheMouseWithinTheTrack()
{
    MakeTolerance();
    ShowAndSettle(*window_);
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    QWidget* canvas = slider_->Cnvs();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    QTest::mouseMove(canvas, QPoint(158, 10));
    Settle();
    QCOMPARE(slider_->PointerPosition(), 150);
    QCOMPARE(Reports(spy).last(), 50.0);
    QTest::mouseMove(canvas, QPoint(900, 30));
    Settle();
    QCOMPARE(slider_->PointerPosition(), 300);
    QCOMPARE(Reports(spy).last(), 100.0);
    QTest::mouseMove(canvas, QPoint(-40, 10));
    Settle();
    QCOMPARE(slider_->PointerPosition(), 0);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(-40, 10));
    // Without a button held, moving does not drag.
    QTest::mouseMove(canvas, QPoint(200, 10));
    Settle();
    QCOMPARE(slider_->PointerPosition(), 0);
}

void TestSliderH::firstPaintReportsAndShowsTheLegend()
{
    MakeTolerance();
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    ShowAndSettle(*window_);
    QCOMPARE(Reports(spy), QList<double>{0.0});

    // Below the track and the pointer only the legend is drawn.
    const QImage canvas = CanvasPixels(*window_, *slider_);
    const int top = 16;
    QCOMPARE(canvas.copy(0, top, canvas.width(), canvas.height() - top),
             ExpectedLegendBand(QStringLiteral("0 %"), canvas.height(), 300, top));

    slider_->Cnvs()->repaint();
    Settle();
    QCOMPARE(spy.count(), 1);
}

void TestSliderH::paintReportsTheValueOfThePointersPixel()
{
    MakeTolerance();
    ShowAndSettle(*window_);
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    // 29, 57 and 58 lie where a division before the multiplication would
    // give one less; 150 lies beyond the track.
    const int sets[] = {5, 29, 57, 58, 150};
    for (int i = 0; i < 5; ++i) {
        slider_->SetValue(sets[i]);
        // Until the paint, the value is the one set.
        QCOMPARE(slider_->GetValue(), double(sets[i]));
        Settle();
        QCOMPARE(spy.count(), i + 1);
        QCOMPARE(Reports(spy).last(), double(sets[i]));
        QCOMPARE(slider_->GetValue(), double(sets[i]));
    }
    QCOMPARE(slider_->PointerPosition(), 450);
    // A repaint at the same place reports nothing.
    window_->repaint();
    Settle();
    QCOMPARE(spy.count(), 5);
}

// The handlers run pixel loops whose yield point lets paints run: a paint
// run from inside the slider's own paint would break the painter at work.
void TestSliderH::handlersRunAfterThePaint()
{
    MakeTolerance();
    ShowAndSettle(*window_);
    QList<double> reports;
    connect(slider_, &CSliderH::ValueChanged, this, [&](double value) {
        reports.append(value);
        window_->update();
        QCoreApplication::processEvents();
    });
    for (int v : {10, 70, 30}) {
        slider_->SetValue(v);
        slider_->Cnvs()->repaint();
        Settle();
    }
    QCOMPARE(reports, QList<double>({10.0, 70.0, 30.0}));
}

// The main window's tolerance slider and the vignette dialog's two sliders:
// every value of the range, set, painted and read back, is the value set, and
// only a new value is reported.
void TestSliderH::everyValueSetReadsBack_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("tolerance, 300 pixels") << 300;
    QTest::newRow("aperture and corner radius, 200 pixels") << 200;
}

void TestSliderH::everyValueSetReadsBack()
{
    QFETCH(int, length);
    QVERIFY(slider_->Resize(length, 0, 100, QStringLiteral("%"), 10, 1, 0x7F7F7F));
    ShowAndSettle(*window_);
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    for (int v = 100; v >= 0; --v) {
        slider_->SetValue(v);
        slider_->Cnvs()->repaint();
        Settle(); // the report follows the paint
        QCOMPARE(slider_->GetValue(), double(v));
        QCOMPARE(Reports(spy).last(), double(v));
        // The same value again moves nothing and reports nothing.
        const int reports = spy.count();
        slider_->SetValue(v);
        slider_->Cnvs()->repaint();
        Settle();
        QCOMPARE(spy.count(), reports);
    }
    // Value 100 first: each of the 101 values reported once.
    QCOMPARE(spy.count(), 101);
}

void TestSliderH::keysStepFromTickToTick_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("+ from 20") << 20 << '+' << 30;
    QTest::newRow("+ from 22 jumps the tick at 30") << 22 << '+' << 60;
    QTest::newRow("+ from 29 jumps the tick at 30") << 29 << '+' << 60;
    QTest::newRow("- from the tick at 30") << 30 << '-' << 0;
    QTest::newRow("- from 35") << 35 << '-' << 30;
    QTest::newRow("- at the start stays") << 0 << '-' << 0;
    QTest::newRow("+ at the end stays") << 300 << '+' << 300;
    QTest::newRow("other keys do nothing") << 35 << 'a' << 35;
}

void TestSliderH::keysStepFromTickToTick()
{
    QFETCH(int, from);
    QFETCH(char, key);
    QFETCH(int, to);
    MakeTolerance();
    ShowAndSettle(*window_);
    MoveMouseInto(*slider_, QPoint(from + 8, 10));
    ClickCanvas(*slider_, QPoint(from + 8, 10));
    QCOMPARE(slider_->PointerPosition(), from);
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    TypeOnCanvas(*slider_, key);
    QCOMPARE(slider_->PointerPosition(), to);
    // The report follows from the paint the key asked for.
    if (int(to / 300.0 * 100) != int(from / 300.0 * 100))
        QCOMPARE(Reports(spy), QList<double>{double(int(to / 300.0 * 100))});
    else
        QCOMPARE(spy.count(), 0);
}

void TestSliderH::keysDoNothingWithTheMouseOutside()
{
    MakeTolerance();
    slider_->SetValue(50);
    ShowAndSettle(*window_);
    // Before the mouse ever came, nothing.
    TypeOnCanvas(*slider_, '+');
    QCOMPARE(slider_->PointerPosition(), 150);

    MoveMouseInto(*slider_, QPoint(50, 10));
    QCOMPARE(window_->focusWidget(), slider_->Cnvs());
    TypeOnCanvas(*slider_, '+');
    QCOMPARE(slider_->PointerPosition(), 180);

    // Leaving takes the highlight, not the focus: the keys now do nothing.
    MoveMouseOutOf(*slider_);
    QCOMPARE(window_->focusWidget(), slider_->Cnvs());
    TypeOnCanvas(*slider_, '+');
    TypeOnCanvas(*slider_, '-');
    QCOMPARE(slider_->PointerPosition(), 180);
}

// The user guide tells "+" and "-": the arrow keys move nothing.
void TestSliderH::arrowKeysDoNotStep()
{
    MakeTolerance();
    slider_->SetValue(50);
    ShowAndSettle(*window_);
    MoveMouseInto(*slider_, QPoint(50, 10));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(slider_->Cnvs(), key);
        Settle();
        QCOMPARE(slider_->PointerPosition(), 150);
    }
    TypeOnCanvas(*slider_, '-');
    QCOMPARE(slider_->PointerPosition(), 120);
}

void TestSliderH::keysArePassedOnToTheWindow()
{
    MakeTolerance();
    ShowAndSettle(*window_);
    MoveMouseInto(*slider_, QPoint(50, 10));
    TypeOnCanvas(*slider_, '+');
    QTest::keyClick(slider_->Cnvs(), Qt::Key_Space);
    QTest::keyClick(slider_->Cnvs(), Qt::Key_Return);
    QCOMPARE(window_->keysReceived, (QList<int>{Qt::Key_Plus, Qt::Key_Space, Qt::Key_Return}));
    QCOMPARE(slider_->PointerPosition(), 30);
}

static int BluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qBlue(c) > qRed(c) + 60;
        }
    return n;
}

void TestSliderH::pointerIsHighlightedWhileTheMouseIsOver()
{
    MakeTolerance();
    slider_->SetValue(50);
    ShowAndSettle(*window_);
    const QRect pointer(150, 0, 16, 16);
    const QImage plain = CanvasPixels(*window_, *slider_).copy(pointer);
    QCOMPARE(BluePixels(plain), 0);

    MoveMouseInto(*slider_, QPoint(30, 12));
    const QImage lit = CanvasPixels(*window_, *slider_).copy(pointer);
    QVERIFY(BluePixels(lit) > 40);
    // The rest of the canvas is unchanged.
    QCOMPARE(CanvasPixels(*window_, *slider_).copy(0, 0, 140, 30),
             [&] { MoveMouseOutOf(*slider_); return CanvasPixels(*window_, *slider_).copy(0, 0, 140, 30); }());
    QCOMPARE(CanvasPixels(*window_, *slider_).copy(pointer), plain);
}

void TestSliderH::outlineFollowsTheSetUp()
{
    MakeTolerance();
    ShowAndSettle(*window_);
    QImage pixels = SliderPixels(*window_, *slider_);
    const int w = pixels.width(), h = pixels.height();
    for (QPoint p : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        QCOMPARE(pixels.pixel(p), 0xFF7F7F7Fu);
    // Corner arcs 6 pixels across leave the corner itself out.
    QCOMPARE(pixels.pixel(0, 0), kWindowColor);
    QCOMPARE(pixels.pixel(w - 1, h - 1), kWindowColor);

    // The integer form without a colour draws no outline.
    QVERIFY(slider_->Resize(300, 0, 100, QStringLiteral("%"), 10, 1));
    Settle();
    pixels = SliderPixels(*window_, *slider_);
    QCOMPARE(pixels.pixel(0, h / 2), kWindowColor);
}

void TestSliderH::refusedSetUpLeavesTheSliderAsItWas_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("real");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("equal bounds") << 300 << 50.0 << 50.0 << 10 << false;
    QTest::newRow("no tick interval") << 300 << 0.0 << 100.0 << 0 << false;
    QTest::newRow("negative ticks") << 300 << 0.0 << 100.0 << -3 << false;
    QTest::newRow("travel of 16") << 16 << 0.0 << 9.0 << 10 << false;
    QTest::newRow("travel of 10") << 10 << 0.0 << 9.0 << 10 << false;
    QTest::newRow("negative travel") << -300 << 0.0 << 9.0 << 10 << false;
    QTest::newRow("equal real bounds") << 300 << 2.5 << 2.5 << 10 << true;
    QTest::newRow("NaN bound") << 300 << 0.0 << nan << 10 << true;
    QTest::newRow("infinite bound") << 300 << -inf << 1.0 << 10 << true;
    QTest::newRow("range beyond doubles") << 300 << -1e308 << 1e308 << 10 << true;
}

void TestSliderH::refusedSetUpLeavesTheSliderAsItWas()
{
    QFETCH(int, length);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(int, ticks);
    QFETCH(bool, real);
    const auto resize = [&] {
        return real ? slider_->Resize(length, minValue, maxValue, QStringLiteral("u"), ticks, 1,
                                      QStringLiteral("-###.0##"), 0x7F7F7F)
                    : slider_->Resize(length, int(minValue), int(maxValue), QStringLiteral("u"),
                                      ticks, 1, 0x7F7F7F);
    };
    // Before any set-up: refused, and the canvas stays blank.
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    QVERIFY(!resize());
    QVERIFY(!slider_->Defined());
    ShowAndSettle(*window_);
    const QImage blank = CanvasPixels(*window_, *slider_);
    QCOMPARE(blank.pixel(blank.width() / 2, blank.height() / 2), kWindowColor);
    QCOMPARE(spy.count(), 0);

    // After a set-up: refused, and everything stays where it was.
    MakeTolerance();
    slider_->SetValue(40);
    Settle();
    const QSize size = slider_->size();
    const QImage before = SliderPixels(*window_, *slider_);
    const int reports = spy.count();
    QVERIFY(!resize());
    Settle();
    QCOMPARE(slider_->size(), size);
    QCOMPARE(slider_->PointerPosition(), 120);
    QCOMPARE(SliderPixels(*window_, *slider_), before);
    QCOMPARE(spy.count(), reports);
}

void TestSliderH::travelIsNeverShorterThanTheBoundLabels()
{
    const QFont font = LegendTestFont();
    const int label = int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("-1000000")));
    QVERIFY(slider_->Resize(5, -1000000, 1000000, QString(), 4, 1, 0x7F7F7F));
    QCOMPARE(slider_->width(), label + LineRight()->width() + 6);
    ShowAndSettle(*window_);
    ClickCanvas(*slider_, QPoint(500, 10));
    QCOMPARE(slider_->PointerPosition(), label);
    QCOMPARE(slider_->GetValue(), 1000000.0);
}

void TestSliderH::secondSetUpKeepsTheLastReport()
{
    MakeTolerance();
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    ShowAndSettle(*window_);
    slider_->SetValue(50);
    Settle();
    MakeTolerance();
    Settle();
    QCOMPARE(slider_->PointerPosition(), 0);
    QCOMPARE(Reports(spy), (QList<double>{0.0, 50.0, 0.0}));
    // Set up again at the value last reported: nothing to report.
    MakeTolerance();
    Settle();
    QCOMPARE(spy.count(), 3);
}

void TestSliderH::realSliderFormatsItsLegend()
{
    QVERIFY(slider_->Resize(200, 0.0, 10.0, QStringLiteral("mm"), 10, 1, QStringLiteral("-###.0##")));
    QSignalSpy spy(slider_, &CSliderH::ValueChanged);
    slider_->SetValue(2.5);
    ShowAndSettle(*window_);
    QCOMPARE(slider_->PointerPosition(), 50);
    QCOMPARE(Reports(spy), QList<double>{2.5});
    const QImage canvas = CanvasPixels(*window_, *slider_);
    QCOMPARE(canvas.copy(0, 16, canvas.width(), canvas.height() - 16),
             ExpectedLegendBand(QStringLiteral("2.5 mm"), canvas.height(), 200, 16));

    // A value that is not a number leaves the pointer where it is.
    slider_->SetValue(std::numeric_limits<double>::quiet_NaN());
    Settle();
    QCOMPARE(slider_->PointerPosition(), 50);
    QCOMPARE(slider_->GetValue(), 2.5);
    QCOMPARE(spy.count(), 1);
}

// The white legend stands out from what lies around it, over the light
// track (legend above) as on the window (legend below).
void TestSliderH::legendReadsAboveAndBelowTheTrack_data()
{
    QTest::addColumn<int>("legendPosition");
    QTest::newRow("above the track") << 0;
    QTest::newRow("below the track") << 1;
}

void TestSliderH::legendReadsAboveAndBelowTheTrack()
{
    QFETCH(int, legendPosition);
    QVERIFY(slider_->Resize(300, 0, 100, QStringLiteral("%"), 10, legendPosition, 0x7F7F7F));
    slider_->SetValue(100); // the pointer at the far end, away from the legend
    ShowAndSettle(*window_);
    const QImage canvas = CanvasPixels(*window_, *slider_);

    const QFont font = LegendTestFont();
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("100 %");
    const int x = int((300 - metrics.horizontalAdvance(text)) / 2 + 8);
    const int y = legendPosition == 0 ? int(metrics.ascent())
                                      : int(canvas.height() + metrics.ascent() - metrics.height());
    QImage glyphs(canvas.size(), QImage::Format_RGB32);
    glyphs.fill(Qt::black);
    QPainter painter(&glyphs);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x, y), text);
    painter.end();

    const double contrast = LegendContrast(canvas, glyphs);
    QVERIFY2(contrast >= 200, qPrintable(QString::number(contrast)));
}

QTEST_MAIN(TestSliderH)
#include "tst_sliderh.moc"
