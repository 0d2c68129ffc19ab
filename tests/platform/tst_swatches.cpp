/*
 * Checks two swatch widgets from outside: each test sets colours, border, picture or hooks on a
 * fresh swatch, then looks at the result. Drawing is tested by grabbing a widget into an image and
 * comparing single pixels on the border, just inside it or outside the shape. Input is tested by
 * sending Qt events and comparing what the hooks recorded. Those tests must first show the swatch
 * and wait for its window to be exposed, while the pixel tests grab without showing.
 */
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QTest>

using platform::OvalSwatch;
using platform::Picture;
using platform::RectangleSwatch;

namespace {

// Renders the widget without its having to be on screen. Format_RGB32 makes pixel() report alpha
// 0xFF, so the results compare directly with 0xFFrrggbb literals.
QImage Grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Draws squares of 8 pixels, white where x / 8 + y / 8 is even. At (4, 4) the sum is 0, so white;
// at (12, 4) it is 1, so grey.
platform::PictureRef Checkerboard(int size)
{
    auto picture = Picture::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture->scanLine(y)[x] = ((x / 8 + y / 8) % 2) ? 0xFFCCCCCCu : 0xFFFFFFFFu;
    return picture;
}

} // namespace

class TestSwatches : public QObject {
    Q_OBJECT
private slots:
    void rectangleStartsWhiteFramedInBlack();
    void rectangleColoursReadBackAndShow_data();
    void rectangleColoursReadBackAndShow();
    void rectanglePictureShowsInsideBorder();
    void rectangleHooksGetPressHoverAndExit();
    void ovalFillAndBorderShow();
    void ovalPressHook();
};

void TestSwatches::rectangleStartsWhiteFramedInBlack()
{
    RectangleSwatch swatch;
    QCOMPARE(swatch.fillColor(), 0xFFFFFFFFu);
    QCOMPARE(swatch.topLeftColor(), 0xFF000000u);
    QCOMPARE(swatch.bottomRightColor(), 0xFF000000u);
    QCOMPARE(swatch.borderWidth(), 1);
    QCOMPARE(swatch.focusPolicy(), Qt::NoFocus);
}

void TestSwatches::rectangleColoursReadBackAndShow_data()
{
    QTest::addColumn<int>("border");
    QTest::newRow("border 1") << 1;
    QTest::newRow("border 3") << 3;
    QTest::newRow("no border") << 0;
}

void TestSwatches::rectangleColoursReadBackAndShow()
{
    QFETCH(int, border);
    RectangleSwatch swatch;
    swatch.resize(20, 20);
    swatch.setFillColor(0x00FF00);
    swatch.setTopLeftColor(0x112233);
    swatch.setBottomRightColor(0x445566);
    swatch.setBorderWidth(border);
    // Read back as the opaque colours they stand for.
    QCOMPARE(swatch.fillColor(), 0xFF00FF00u);
    QCOMPARE(qRed(swatch.fillColor()), 0);
    QCOMPARE(qGreen(swatch.fillColor()), 255);
    QCOMPARE(swatch.topLeftColor(), 0xFF112233u);

    const QImage shot = Grabbed(swatch);
    QCOMPARE(shot.pixel(10, 10), 0xFF00FF00u);
    // The outermost corners of the fill: with border 3 they are (3, 3) and (16, 16), with no
    // border (0, 0) and (19, 19). A border one pixel too thick would cover them.
    QCOMPARE(shot.pixel(border, border), 0xFF00FF00u);
    QCOMPARE(shot.pixel(19 - border, 19 - border), 0xFF00FF00u);
    // With border 0 the coordinates border - 1 and 20 - border would be -1 and 20, both outside
    // the image.
    if (border > 0) {
        QCOMPARE(shot.pixel(0, 10), 0xFF112233u);
        QCOMPARE(shot.pixel(10, border - 1), 0xFF112233u);
        QCOMPARE(shot.pixel(19, 10), 0xFF445566u);
        QCOMPARE(shot.pixel(10, 20 - border), 0xFF445566u);
    }
}

void TestSwatches::rectanglePictureShowsInsideBorder()
{
    RectangleSwatch swatch;
    swatch.resize(32, 32);
    swatch.setFillColor(0xFF0000);
    swatch.setPicture(Checkerboard(32));
    QImage shot = Grabbed(swatch);
    QCOMPARE(shot.pixel(4, 4), 0xFFFFFFFFu);
    QCOMPARE(shot.pixel(12, 4), 0xFFCCCCCCu);
    QCOMPARE(shot.pixel(0, 4), 0xFF000000u);
    // A null picture takes the old one away, and the fill colour shows again.
    swatch.setPicture(nullptr);
    shot = Grabbed(swatch);
    QCOMPARE(shot.pixel(4, 4), 0xFFFF0000u);
}

void TestSwatches::rectangleHooksGetPressHoverAndExit()
{
    RectangleSwatch swatch;
    swatch.setGeometry(0, 0, 20, 20);
    QStringList log;
    // The green part of the fill, 255, shows that the hook gets the swatch itself. The hook
    // returns false, and the log expected at the end has no "up" although the click also releases
    // the button.
    swatch.MouseDown = [&](RectangleSwatch& s, int x, int y) {
        log << QStringLiteral("down %1,%2 %3").arg(x).arg(y).arg(qGreen(s.fillColor()));
        return false;
    };
    swatch.MouseUp = [&](RectangleSwatch&, int, int) { log << "up"; };
    swatch.MouseMove = [&](RectangleSwatch&, int x, int y) { log << QStringLiteral("move %1,%2").arg(x).arg(y); };
    swatch.MouseEnter = [&](RectangleSwatch&) { log << "enter"; };
    swatch.MouseExit = [&](RectangleSwatch&) { log << "exit"; };
    swatch.setFillColor(0x00FF00);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));

    // Showing under the pointer or the first move brings one enter event.
    QTest::mouseMove(&swatch, QPoint(5, 6));
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 6));
    // The pointer stays over the widget, so the leave event is sent by hand.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&swatch, &leave);
    QCOMPARE(log, (QStringList{"enter", "move 5,6", "down 5,6 255", "exit"}));
}

void TestSwatches::ovalFillAndBorderShow()
{
    QWidget window;
    // The window needs a known colour of its own, since the oval leaves the corners of its
    // rectangle to whatever lies behind.
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x3F, 0x3F, 0x3F));
    window.setPalette(palette);
    window.resize(40, 40);
    auto* oval = new OvalSwatch(&window);
    oval->setGeometry(0, 0, 32, 32);
    oval->setFillColor(0xFF8000);
    oval->setBorderWidth(2);
    QCOMPARE(oval->fillColor(), 0xFFFF8000u);
    QCOMPARE(oval->borderColor(), 0xFF000000u);

    const QImage shot = Grabbed(window);
    QCOMPARE(shot.pixel(16, 16), 0xFFFF8000u);
    QCOMPARE(shot.pixel(16, 1), 0xFF000000u);  // the ring at the top
    QCOMPARE(shot.pixel(0, 0), 0xFF3F3F3Fu);   // outside the ellipse the window shows
    QCOMPARE(shot.pixel(31, 31), 0xFF3F3F3Fu);
}

void TestSwatches::ovalPressHook()
{
    OvalSwatch oval;
    oval.setGeometry(0, 0, 32, 32);
    oval.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oval));
    QPoint pressed;
    oval.MouseDown = [&](OvalSwatch&, int x, int y) {
        pressed = QPoint(x, y);
        return false;
    };
    // Different x and y make a swap of the two visible.
    QTest::mouseClick(&oval, Qt::LeftButton, {}, QPoint(9, 20));
    QCOMPARE(pressed, QPoint(9, 20));
}

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"
