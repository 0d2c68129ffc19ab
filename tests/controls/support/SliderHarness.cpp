/*
 * Drives a slider in a shown window as a user would and reads back what it paints and reports. A
 * test calls ShowAndSettle first; the mouse and key helpers then send Qt Test events and end with
 * Settle, so that pending paints have run before the test looks. The pixel helpers grab the window
 * rather than the slider, which brings its background into the picture.
 */
#include "SliderHarness.h"

#include "appstate/InterfacePictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTest>

SliderWindow::SliderWindow()
{
    resize(420, 320);
}

void SliderWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgb(kWindowColor));
}

void SliderWindow::keyPressEvent(QKeyEvent* event)
{
    keysReceived.append(event->key());
}

void UseBuiltPictures()
{
    SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
}

void ShowAndSettle(SliderWindow& window)
{
    window.show();
    // On failure QVERIFY leaves this function only; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Settle();
    // The mouse starts in a corner of the window, away from any slider.
    QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() - 2));
    Settle();
}

void Settle()
{
    // Work posted during one round, such as a repaint asked for by a handler, can be left for the
    // next, hence more than one.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void MoveMouseInto(controls::SliderBase& slider, QPoint canvasPoint)
{
    QTest::mouseMove(slider.Cnvs(), canvasPoint);
    Settle();
}

void MoveMouseOutOf(controls::SliderBase& slider)
{
    QWidget* window = slider.window();
    QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
    Settle();
}

void ClickCanvas(controls::SliderBase& slider, QPoint canvasPoint)
{
    QTest::mouseClick(slider.Cnvs(), Qt::LeftButton, Qt::NoModifier, canvasPoint);
    Settle();
}

void TypeOnCanvas(controls::SliderBase& slider, char key)
{
    QTest::keyClick(slider.Cnvs(), key);
    Settle();
}

QImage CanvasPixels(SliderWindow& window, controls::SliderBase& slider)
{
    const QRect area(slider.Cnvs()->mapTo(&window, QPoint(0, 0)), slider.Cnvs()->size());
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage SliderPixels(SliderWindow& window, controls::SliderBase& slider)
{
    return window.grab(slider.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

QList<double> Reports(QSignalSpy& spy)
{
    QList<double> values;
    for (const QList<QVariant>& call : spy)
        values.append(call.at(0).toDouble());
    return values;
}

QFont LegendTestFont()
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(12);
    return font;
}

double LegendContrast(const QImage& canvas, const QImage& glyphs)
{
    const auto cover = [&glyphs](int x, int y) {
        return x < 0 || y < 0 || x >= glyphs.width() || y >= glyphs.height() ? 0 : qGray(glyphs.pixel(x, y));
    };
    double core = 0, ring = 0;
    int coreCount = 0, ringCount = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int here = cover(x, y);
            // Pixels with a cover from 1 to 249 blend legend and background and count in neither
            // mean. A pixel with no cover joins the ring when one of its eight neighbours has at
            // least 128.
            if (here >= 250) {
                core += qGray(canvas.pixel(x, y));
                ++coreCount;
                continue;
            }
            if (here > 0)
                continue;
            bool nextToGlyph = false;
            for (int dy = -1; dy <= 1 && !nextToGlyph; ++dy)
                for (int dx = -1; dx <= 1 && !nextToGlyph; ++dx)
                    nextToGlyph = cover(x + dx, y + dy) >= 128;
            if (nextToGlyph) {
                ring += qGray(canvas.pixel(x, y));
                ++ringCount;
            }
        }
    // Without a fully covered pixel or a ring there is no mean to compare. Otherwise a core mean
    // of 200 and a ring mean of 60 give 140, and a legend darker than its surroundings gives a
    // negative number.
    if (coreCount == 0 || ringCount == 0)
        return 0;
    return core / coreCount - ring / ringCount;
}
