/*
 * Checks which pixels the drawing calls touch and how a picture with alpha is split into colour
 * and mask. Each drawing test paints on a small Picture through its Graphics, counts the pixels in
 * the pen's colour over the whole image and, where the edges matter, probes single pixels on both
 * sides of them. The count catches stray pixels, the probes a shape of the right area in the wrong
 * place.
 */
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"

#include <QTest>

using platform::Graphics;
using platform::Picture;

class TestGraphics : public QObject {
    Q_OBJECT
private slots:
    void lineCoversPenBoxesAlongSegment();
    void rectOutlineStaysInsideItsBox();
    void fillRectIsClipped();
    void alphaBecomesMaskAndBack();
};

// Both colours are made opaque before they are compared, so 0xRRGGBB matches whatever the image
// keeps in its alpha byte.
static int countColor(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == (color | 0xFF000000u);
    return n;
}

void TestGraphics::lineCoversPenBoxesAlongSegment()
{
    Picture picture(40, 40);
    Graphics g = picture.graphics();
    g.setForeColor(0x000000);
    g.setPenSize(3, 2);
    g.drawLine(5, 5, 10, 5);
    // Boxes with corners (5..10, 5) of 3 x 2: columns 5..12, rows 5..6.
    QCOMPARE(countColor(picture.image(), 0x000000), 8 * 2);
    QCOMPARE(g.pixel(12, 6), 0xFF000000u);
    QCOMPARE(g.pixel(13, 5), 0xFFFFFFFFu);
    QCOMPARE(g.pixel(5, 7), 0xFFFFFFFFu);
}

void TestGraphics::rectOutlineStaysInsideItsBox()
{
    Picture picture(20, 20);
    Graphics g = picture.graphics();
    g.setForeColor(0xFF0000);
    g.drawRect(2, 3, 5, 4);
    // A 5 x 4 box: two full rows of 5, then 2 side pixels in each of the 2 rows between, 14 in
    // all.
    QCOMPARE(countColor(picture.image(), 0xFF0000), 2 * 5 + 2 * 2);
    QCOMPARE(g.pixel(6, 6), 0xFFFF0000u);
    QCOMPARE(g.pixel(7, 6), 0xFFFFFFFFu);
    QCOMPARE(g.pixel(6, 7), 0xFFFFFFFFu);
    QCOMPARE(g.pixel(4, 4), 0xFFFFFFFFu);
}

void TestGraphics::fillRectIsClipped()
{
    Picture picture(10, 10);
    Graphics g = picture.graphics();
    g.setForeColor(0x123456);
    // Of rows 8..107 and columns -5..94 only rows 8 and 9 over all ten columns lie on the picture.
    g.fillRect(-5, 8, 100, 100);
    QCOMPARE(countColor(picture.image(), 0x123456), 10 * 2);
}

void TestGraphics::alphaBecomesMaskAndBack()
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 0));
    argb.setPixel(1, 0, qRgba(40, 50, 60, 200));
    auto picture = Picture::FromImage(argb);
    QVERIFY(picture->hasMask());
    QCOMPARE(picture->image().format(), QImage::Format_RGB32);
    QCOMPARE(picture->maskIfAny()->image().pixel(0, 0), qRgb(255, 255, 255));
    // The mask holds 255 minus alpha: 200 gives 55, and composite() turns that back into 200.
    QCOMPARE(picture->maskIfAny()->image().pixel(1, 0), qRgb(55, 55, 55));
    QCOMPARE(picture->image().pixel(1, 0), qRgb(40, 50, 60));
    QCOMPARE(qAlpha(picture->composite().pixel(1, 0)), 200);
}

QTEST_GUILESS_MAIN(TestGraphics)
#include "tst_graphics.moc"
