// The mirror's layout and its pieces: sizes for the heights that matter, the
// squeezed and the plain band, a second mirror over a first, panels.
#include "effects/pixels/MirrorComposition.h"

#include <QTest>

namespace {

using MirrorComposition::Layout;
using MirrorComposition::Settings;
using platform::Picture;
using platform::PictureRef;

constexpr QRgb kTop = 0xFFD02010u;    // upper half of the test picture
constexpr QRgb kBottom = 0xFF1030C0u; // lower half
constexpr QRgb kPanel = 0xFF22AA44u;

Settings With(int mirrorHeight, bool squize, int lastMirrorHeight = 0)
{
    Settings s;
    s.mirrorHeight = mirrorHeight;
    s.squize = squize;
    s.lastMirrorHeight = lastMirrorHeight;
    s.panelColor = kPanel;
    return s;
}

// Every row its own colour, so rows can be followed through the composition.
Picture RowCoded(int side)
{
    Picture p(side, side);
    for (int y = 0; y < side; ++y)
        std::fill_n(p.scanLine(y), side, 0xFF000000u | QRgb(y * 977 + 13));
    return p;
}

Picture TwoHalves(int side)
{
    Picture p(side, side);
    for (int y = 0; y < side; ++y)
        std::fill_n(p.scanLine(y), side, y < side / 2 ? kTop : kBottom);
    return p;
}

bool Uniform(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

PictureRef Compose(const Picture& p, const Settings& s, int& split)
{
    return MirrorComposition::Assemble(MirrorComposition::MakePieces(p, s, 1.0, split));
}

} // namespace

class MirrorCompositionTest : public QObject {
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("U");
        QTest::addColumn<int>("B");
        QTest::addColumn<int>("P");
        QTest::addColumn<int>("S");
        QTest::addColumn<QSize>("size");
        QTest::newRow("128 on 512") << 512 << 128 << 384 << 128 << 384 << 64 << QSize(512, 512);
        QTest::newRow("127: one column short") << 512 << 127 << 385 << 127 << 385 << 63 << QSize(511, 512);
        QTest::newRow("256") << 512 << 256 << 256 << 256 << 256 << 128 << QSize(512, 512);
        QTest::newRow("1: panels of one") << 512 << 1 << 511 << 1 << 511 << 1 << QSize(513, 512);
        QTest::newRow("0: band and panels of one") << 512 << 0 << 512 << 1 << 512 << 1 << QSize(514, 513);
        QTest::newRow("small canvas") << 300 << 256 << 44 << 256 << 44 << 128 << QSize(300, 300);
    }
    void layouts()
    {
        QFETCH(int, side);
        QFETCH(int, height);
        QFETCH(int, U);
        QFETCH(int, B);
        QFETCH(int, P);
        QFETCH(int, S);
        QFETCH(QSize, size);
        const Layout l = MirrorComposition::LayoutFor(side, side, With(height, true), 1.0);
        QCOMPARE(l.U, U);
        QCOMPARE(l.B, B);
        QCOMPARE(l.P, P);
        QCOMPARE(l.S, S);
        QCOMPARE(QSize(l.Width(), l.Height()), size);
        int split = -1;
        const PictureRef result = Compose(Picture(side, side), With(height, true), split);
        QCOMPARE(result->image().size(), size);
        QCOMPARE(split, U);
    }

    void squeezedBandHoldsTheWholePictureFlipped()
    {
        int split = 0;
        const PictureRef result = Compose(TwoHalves(512), With(128, true), split);
        const QImage& r = result->image();
        // The picture part: 384 x 384 at x 64, its halves at rows 0..191 and 192..383.
        QVERIFY(Uniform(r, QRect(64, 0, 384, 190), kTop));
        QVERIFY(Uniform(r, QRect(64, 194, 384, 190), kBottom));
        // Panels of 64 on both sides, over the whole height.
        QVERIFY(Uniform(r, QRect(0, 0, 64, 512), kPanel));
        QVERIFY(Uniform(r, QRect(448, 0, 64, 512), kPanel));
        // The band, rows 384..511: the 384 rows in 128, upside down.
        QVERIFY(Uniform(r, QRect(64, 384, 384, 62), kBottom));
        QVERIFY(Uniform(r, QRect(64, 450, 384, 62), kTop));
    }

    void plainBandRepeatsTheBottomRowsMirrored()
    {
        int split = 0;
        const Picture source = RowCoded(512);
        const PictureRef result = Compose(source, With(128, false), split);
        const QImage& r = result->image();
        QCOMPARE(split, 384);
        // Row 384 of the composition repeats row 383, row 511 repeats row 256.
        for (int k = 0; k < 128; ++k)
            for (int x : {64, 200, 447})
                QCOMPARE(r.pixel(x, 384 + k), r.pixel(x, 383 - k));
    }

    void plainBandHigherThanTheUpperPart()
    {
        // 300 x 300 with a band of 200: the upper part is 100 rows high; the
        // band holds them once, flipped, and its last 100 rows stay white.
        int split = 0;
        const PictureRef result = Compose(RowCoded(300), With(200, false), split);
        const QImage& r = result->image();
        QCOMPARE(split, 100);
        const int x = r.width() / 2;
        for (int k = 0; k < 100; ++k)
            QCOMPARE(r.pixel(x, 100 + k), r.pixel(x, 99 - k));
        QVERIFY(Uniform(r, QRect(100, 200, 100, 100), 0xFFFFFFFFu));
    }

    void secondMirrorRebuildsFromTheFirstPicturePart()
    {
        // A first mirror of 128 left its picture part at (64, 0, 384, 384):
        // mark it, its panels and its band in three colours.
        Picture first(512, 512);
        first.image().fill(0xFF0000FFu);
        for (int y = 0; y < 384; ++y)
            std::fill_n(first.scanLine(y) + 64, 384, 0xFF00FF00u);
        int split = 0;
        const PictureRef result = Compose(first, With(64, true, 128), split);
        const QImage& r = result->image();
        QCOMPARE(split, 448);
        // Scaled to 448 x 448 at x 32 between panels of 32, over a band of 64:
        // nothing of the first panels or band comes back.
        QVERIFY(Uniform(r, QRect(32, 0, 448, 512), 0xFF00FF00u));
        QVERIFY(Uniform(r, QRect(0, 0, 32, 512), kPanel));
        QVERIFY(Uniform(r, QRect(480, 0, 32, 512), kPanel));
    }

    void heightZeroShiftsThePictureOneColumnRight()
    {
        const Picture source = RowCoded(64);
        Picture target(64, 64);
        target.image().fill(0xFF000000u);
        int split = 0;
        const auto pieces = MirrorComposition::MakePieces(source, With(0, true), 1.0, split);
        pieces.DrawInto(target.image());
        for (int y = 0; y < 64; ++y) {
            QCOMPARE(target.image().pixel(0, y), kPanel);
            for (int x = 1; x < 64; ++x)
                QCOMPARE(target.image().pixel(x, y), source.image().pixel(x - 1, y));
        }
    }

    void oddHeightLeavesTheLastColumnAlone()
    {
        Picture target(512, 512);
        target.image().fill(0xFF000000u);
        int split = 0;
        MirrorComposition::MakePieces(TwoHalves(512), With(127, true), 1.0, split).DrawInto(target.image());
        QVERIFY(Uniform(target.image(), QRect(511, 0, 1, 512), 0xFF000000u));
        QVERIFY(Uniform(target.image(), QRect(448, 0, 63, 512), kPanel));
    }
};

QTEST_GUILESS_MAIN(MirrorCompositionTest)
#include "tst_mirrorcomposition.moc"
