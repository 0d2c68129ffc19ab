// The vignette pictures, pixel by pixel: sizes, edges, the rings of the smooth
// edge, the corner size, the fill that starts every redraw, the inversion.
#include "effects/pixels/VignetteShapes.h"

#include "platform/core/Picture.h"

#include <QTest>

namespace {

using platform::Picture;

struct Preview {
    explicit Preview(int side)
        : picture(side, side), g(picture.graphics())
    {
    }
    int grey(int x, int y) const { return qRed(picture.image().pixel(x, y)); }
    Picture picture;
    platform::Graphics g;
};

int Count(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (color & 0xFFFFFF);
    }
    return n;
}

// Greys only: every pixel has three equal channels.
bool AllGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                return false;
        }
    return true;
}

// From each edge toward the centre, along every row and every column, a
// vignette only gets darker: a lighter pixel inside a darker one is a hole
// between two rings.
bool DarkensInward(const Preview& p, int side)
{
    for (int y = 0; y < side; ++y)
        for (int x = 1; x < side / 2; ++x) {
            if (p.grey(x, y) > p.grey(x - 1, y) || p.grey(side - 1 - x, y) > p.grey(side - x, y))
                return false;
            if (p.grey(y, x) > p.grey(y, x - 1) || p.grey(y, side - 1 - x) > p.grey(y, side - x))
                return false;
        }
    return true;
}

void Draw(Preview& p, int side, int shape, int smooth, int aperture, int radius)
{
    const double f = aperture / 100.0;
    if (shape == 0)
        VignetteShapes::DrawCircle(p.g, side, f, smooth);
    else
        VignetteShapes::DrawSquare(p.g, side, f, smooth, radius);
}

} // namespace

class VignetteShapesTest : public QObject {
    Q_OBJECT
private slots:
    void sizesOfTheExample()
    {
        QCOMPARE(VignetteShapes::ShapeSide(512, 0.95), 486);
        QCOMPARE(VignetteShapes::CornerSize(0.95, 50), 243);
        QCOMPARE(VignetteShapes::CornerSize(1.0, 100), 512);
        QCOMPARE(VignetteShapes::CornerSize(0.5, 0), 0);
    }

    void sharpCircleIsTheInscribedDiscOfItsBox()
    {
        // f = 0.95 on 512: the disc of the box (13, 13, 486, 486).
        Preview p(512);
        Draw(p, 512, 0, 0, 95, 50);
        QCOMPARE(p.grey(12, 256), 255);
        QCOMPARE(p.grey(13, 256), 0);
        QCOMPARE(p.grey(498, 256), 0);
        QCOMPARE(p.grey(499, 256), 255);
        QCOMPARE(p.grey(256, 12), 255);
        QCOMPARE(p.grey(256, 13), 0);
        QCOMPARE(p.grey(256, 498), 0);
        QCOMPARE(p.grey(256, 499), 255);
        QCOMPARE(p.grey(13, 13), 255);
        QCOMPARE(p.picture.image(), p.picture.image().mirrored(true, true));
        // Only black and white, and about pi r^2 of black.
        const int black = Count(p.picture.image(), 0x000000);
        QCOMPARE(black + Count(p.picture.image(), 0xFFFFFF), 512 * 512);
        QVERIFY(qAbs(black - 3.14159265 * 243 * 243) < 2 * 3.1416 * 243);
    }

    void sharpSquareWithCorners()
    {
        Preview p(512);
        Draw(p, 512, 1, 0, 95, 0);
        // Square corners: exactly the box 13 .. 498.
        QCOMPARE(Count(p.picture.image(), 0x000000), 486 * 486);
        QCOMPARE(p.grey(13, 13), 0);
        QCOMPARE(p.grey(498, 498), 0);
        QCOMPARE(p.grey(12, 13), 255);
        // Corner ovals of 243: the corner pixel itself is cut off, the middle of the edge is not.
        Draw(p, 512, 1, 0, 95, 50);
        QCOMPARE(p.grey(13, 13), 255);
        QCOMPARE(p.grey(13, 256), 0);
        QCOMPARE(p.grey(256, 498), 0);
        QCOMPARE(p.grey(13 + 121, 13 + 121), 0);
    }

    void extremeApertures_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("aperture");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("blackPixels");
        QTest::newRow("circle 0: all white") << 0 << 0 << 50 << 0;
        QTest::newRow("square 0: all white") << 1 << 0 << 50 << 0;
        QTest::newRow("square 100, no corners: all black") << 1 << 100 << 0 << 512 * 512;
    }
    void extremeApertures()
    {
        QFETCH(int, shape);
        QFETCH(int, aperture);
        QFETCH(int, radius);
        QFETCH(int, blackPixels);
        Preview p(512);
        Draw(p, 512, shape, 0, aperture, radius);
        QCOMPARE(Count(p.picture.image(), 0x000000), blackPixels);
    }

    void fullApertureCircleTouchesTheEdges()
    {
        Preview p(512);
        Draw(p, 512, 0, 0, 100, 0);
        QCOMPARE(p.grey(0, 256), 0);
        QCOMPARE(p.grey(511, 255), 0);
        QCOMPARE(p.grey(256, 0), 0);
        QCOMPARE(p.grey(0, 0), 255);
        QCOMPARE(p.grey(511, 511), 255);
    }

    void largestCornersMakeACircle_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("smooth");
        QTest::newRow("512 sharp") << 512 << 0;
        QTest::newRow("512 smooth") << 512 << 1;
        // d stays 512 on a smaller preview, larger than the side itself.
        QTest::newRow("462 sharp") << 462 << 0;
        QTest::newRow("462 smooth") << 462 << 1;
    }
    void largestCornersMakeACircle()
    {
        QFETCH(int, side);
        QFETCH(int, smooth);
        Preview square(side), circle(side);
        VignetteShapes::DrawSquare(square.g, side, 1.0, smooth, 100);
        VignetteShapes::DrawCircle(circle.g, side, 1.0, smooth);
        QCOMPARE(square.picture.image(), circle.picture.image());
    }

    void smoothEdgeOfTheExample()
    {
        // f = 0.95 on 512: 27 rings from 486 to 512, offsets 13, 12, 12, ...,
        // 0, 0, greys 0, 19, 19, 39, ..., 235, 235, 255, 255. On the middle
        // row column x shows the ring of offset x - 1, which covers it last.
        Preview p(512);
        Draw(p, 512, 0, 1, 95, 50);
        QCOMPARE(p.grey(0, 256), 255);
        QCOMPARE(p.grey(1, 256), 255);
        for (int x = 2; x <= 14; ++x)
            QCOMPARE(p.grey(x, 256), int(255 * (1.0 - (x - 1) / 26.0 * 2)));
        QCOMPARE(p.grey(13, 256), 19);
        QCOMPARE(p.grey(2, 256), 235);
        for (int x = 14; x <= 256; ++x)
            QCOMPARE(p.grey(x, 256), 0);
        // Outside the inscribed circle the corners stay white.
        QCOMPARE(p.grey(0, 0), 255);
        QCOMPARE(p.grey(40, 40), 255);
        QVERIFY(AllGrey(p.picture.image()));
    }

    void ringGreys()
    {
        QCOMPARE(VignetteShapes::RingGrey(512, 486, 486), QRgb(0x000000));
        QCOMPARE(VignetteShapes::RingGrey(512, 486, 487), QRgb(0x131313));
        QCOMPARE(VignetteShapes::RingGrey(512, 486, 512), QRgb(0xFFFFFF));
        // An odd difference: the first ring is a little above black.
        QCOMPARE(VignetteShapes::RingGrey(512, 485, 485), QRgb(0x090909));
        // The one ring of a full aperture is white, as every outermost ring.
        QCOMPARE(VignetteShapes::RingGrey(512, 512, 512), QRgb(0xFFFFFF));
    }

    void smoothFullApertureHasAWhiteRim()
    {
        Preview p(512);
        Draw(p, 512, 0, 1, 100, 0);
        QCOMPARE(p.grey(0, 256), 255);
        QCOMPARE(p.grey(1, 256), 255);
        QCOMPARE(p.grey(2, 256), 0);
        QCOMPARE(p.grey(256, 256), 0);
    }

    void smoothEdgesHaveNoHoles_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("aperture");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("side");
        QTest::newRow("circle 0") << 0 << 0 << 0 << 512;
        QTest::newRow("circle 37") << 0 << 37 << 0 << 512;
        QTest::newRow("circle 95") << 0 << 95 << 0 << 512;
        QTest::newRow("square 0 r50") << 1 << 0 << 50 << 512;
        QTest::newRow("square 60 r25") << 1 << 60 << 25 << 512;
        QTest::newRow("square 95 r0") << 1 << 95 << 0 << 512;
        QTest::newRow("circle 50 small") << 0 << 50 << 0 << 331;
        QTest::newRow("square 50 small") << 1 << 50 << 80 << 331;
    }
    void smoothEdgesHaveNoHoles()
    {
        QFETCH(int, shape);
        QFETCH(int, aperture);
        QFETCH(int, radius);
        QFETCH(int, side);
        Preview p(side);
        Draw(p, side, shape, 1, aperture, radius);
        QVERIFY(DarkensInward(p, side));
        QVERIFY(AllGrey(p.picture.image()));
    }

    void zeroApertureSmoothIsAFullRadialGradient()
    {
        Preview p(512);
        Draw(p, 512, 0, 1, 0, 0);
        // The innermost rings of offsets 256 and 255 are black; the centre
        // pixel is covered last by a ring of offset 253, all but black.
        QVERIFY(p.grey(256, 256) <= 2);
        QCOMPARE(p.grey(0, 256), 255);
        QVERIFY(p.grey(128, 256) > 100 && p.grey(128, 256) < 155);
        // Every step of grey is there once along the radius: no plateaus wider than two pixels.
        for (int x = 2; x < 256; ++x)
            QVERIFY(p.grey(x - 2, 256) > p.grey(x, 256) || p.grey(x, 256) == 0);
    }

    void aRedrawStartsFromWhite()
    {
        Preview p(256);
        p.picture.image().fill(0xFF123456u);
        Draw(p, 256, 1, 0, 50, 0);
        QCOMPARE(Count(p.picture.image(), 0xFFFFFF) + Count(p.picture.image(), 0x000000), 256 * 256);
        QCOMPARE(Count(p.picture.image(), 0x000000), 128 * 128);
    }

    void inversion()
    {
        Preview p(64);
        p.picture.image().setPixel(3, 4, 0xFF102030u);
        p.picture.image().setPixel(63, 63, 0xFF000000u);
        const QImage before = p.picture.image();
        VignetteShapes::Invert(p.g, 64, 64);
        QCOMPARE(p.picture.image().pixel(3, 4), 0xFFEFDFCFu);
        QCOMPARE(p.picture.image().pixel(63, 63), 0xFFFFFFFFu);
        QCOMPARE(p.picture.image().pixel(0, 0), 0xFF000000u);
        VignetteShapes::Invert(p.g, 64, 64);
        QCOMPARE(p.picture.image(), before);
    }
};

QTEST_GUILESS_MAIN(VignetteShapesTest)
#include "tst_vignetteshapes.moc"
