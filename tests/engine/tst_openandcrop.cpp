// Opening a picture file, the crop frame and the validation of the crop.
#include "engine/OpenSaveSharePict.h"
#include "engine/PicList.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"
#include "support/PictureFiles.h"

#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using namespace OpenSaveSharePict;

namespace {

// Written without the alpha byte, as At returns them. A raw opaque pixel has 0xFF on top and would
// not compare equal.
constexpr QRgb kRed = 0xFF0000, kYellow = 0xFFFF00, kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr QRgb kBlue = 0x2040C0;

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

// The pixels of the yellow label, smoothed over the blue picture or the white band.
int Yellowish(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Over half of each yellow channel must show. The blue picture fails on red, the white
            // band on blue, and the red frame on green, so neither the background nor an undragged
            // frame adds to the count.
            count += qRed(c) > 128 && qGreen(c) > 128 && qBlue(c) < 128;
        }
    return count;
}

QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The fill value goes into the pixels as it is, so the opaque top byte has to be supplied
    // here.
    image.fill(colour | 0xFF000000u);
    return image;
}

// Every pixel of its own colour and, with alpha, of its own opacity.
QImage Grainy(int w, int h, bool withAlpha)
{
    QImage image(w, h, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A fixed seed gives the same picture on each run, so exact comparisons can be repeated.
    quint32 seed = 5;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
            seed = seed * 1664525u + 1013904223u;
            // With alpha, the top byte of the number becomes the pixel's opacity; without it, that
            // byte is forced to opaque.
            line[x] = withAlpha ? seed : seed | 0xFF000000u;
        }
    }
    return image;
}

int CursorShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // -1 means that no override is in force. It cannot be mistaken for a shape, since Qt numbers
    // those from 0.
    return cursor ? cursor->shape() : -1;
}

} // namespace

// Follows a picture file from opening to the validated crop. ShowAndCrop reads the file, fits it
// on a 512-pixel canvas and starts the crop phase; DrawCropRect corrects the wanted frame and
// draws it; GetCroppedPicture turns it into the 512 x 512 working picture and mask. LoadAndCrop
// puts the unsaved-changes question and the open dialog in front. The tests steer these through
// engine globals: LTCropX, LTCropY and CropSize are canvas pixels until validation and pixels of
// the opened picture after it, so the same names are compared with different units.
class TestOpenAndCrop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void landscapeIsFittedAndFramed();
    void fitTable_data();
    void fitTable();
    void clampTable_data();
    void clampTable();
    void thinPictureKeepsItsWholeShortSide();
    void labelStaysWholeAndGoesWithTheFrame();
    void validationCropsAndStoresStateZero();
    void validationClampsTheSquare_data();
    void validationClampsTheSquare();
    void transparencyAndBmpSuffix();
    void cropIsTheSquareScaled_data();
    void cropIsTheSquareScaled();
    void busyPointerWhileOpening();
    void openCommandRecordsEvenUnreadableFiles();
    void failedReadKeepsEarlierCropPhase();
    void pathWithoutDotAndEmptyDocument();
    void openCommandStopsEarly();

private:
    QFileInfo writePng(const QString& name, const QImage& image);
    QTemporaryDir temp_, files_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
    QStringList messages_;
    int preferenceWrites_ = 0;
    // Answer to the unsaved-changes question; false stands for the user cancelling it.
    bool mayClose_ = true;
};

void TestOpenAndCrop::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    // The tests compare message texts word for word in English, so the language is fixed instead
    // of being left to the machine.
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    StartUp(&mw_);
    SetDocumentServices(&doc_);
    // Messages are collected in messages_ rather than shown, so a failed read does not stop the
    // run to wait for a click.
    fixture::RecordMessages(messages_);
    App().AppFullName = QStringLiteral("Tamblorin  1.0");
    // Both hooks capture this object and read its members when called, so a test can change
    // mayClose_ later and see the effect.
    App().WritePreferences = [this] { ++preferenceWrites_; return true; };
    App().ICanClose = [this] { return mayClose_; };
}

// Qt Test calls this before each test function and each data row, so counters and recorded
// messages start empty every time.
void TestOpenAndCrop::init()
{
    doc_.reset();
    messages_.clear();
    preferenceWrites_ = 0;
    mayClose_ = true;
    ModeCropping = false; // the reset leaves an earlier crop phase in force
    Init();
}

QFileInfo TestOpenAndCrop::writePng(const QString& name, const QImage& image)
{
    return QFileInfo(picturefiles::Write(files_.path(), name, picturefiles::Encode(image, "png")));
}

void TestOpenAndCrop::landscapeIsFittedAndFramed()
{
    // 1000 x 500 is scaled by 512 / 1000 to 512 x 256 and centred, which leaves white bands of
    // (512 - 256) / 2 = 128 rows above and below.
    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));

    QVERIFY(ModeCropping);
    QVERIFY(!PictureInMemory);
    QCOMPARE(CurrentPicture->width(), 512);
    QCOMPARE(CurrentPicture->height(), 256);
    QCOMPARE(QPoint(CropLeft, CropTop), QPoint(0, 128));
    // QRect built from two points gives those same points back, so this compares both corners. Its
    // width() would be one more than the side of the frame, as the bottom-right corner is
    // exclusive.
    QCOMPARE(QRect(QPoint(LTCropX, LTCropY), QPoint(RBCropX, RBCropY)),
             QRect(QPoint(128, 128), QPoint(384, 384)));
    // Picture pixels per canvas pixel: 1000 / 512, which a double holds exactly.
    QCOMPARE(CropScale, 1.953125);
    QCOMPARE(doc_.title, QStringLiteral("Tamblorin  1.0 [wide.png]"));
    QCOMPARE(PictFileShortName, QStringLiteral("wide"));
    QVERIFY(!doc_.mirrorColourDefined);
    QCOMPARE(mw_.visible(Control::CBgk), Setting::Off);
    QCOMPARE(mw_.visible(Control::BBGetCrop), Setting::On);
    QCOMPARE(mw_.visible(Control::BBGo), Setting::Off);

    // The fitted picture on white.
    const QImage& back = mw_.backdrop;
    QCOMPARE(At(back, 20, 20), kWhite);
    QCOMPARE(At(back, 20, 127), kWhite);
    QCOMPARE(At(back, 20, 128), kBlue);
    QCOMPARE(At(back, 20, 383), kBlue);
    QCOMPARE(At(back, 20, 384), kWhite);
    // The red frame and the black handles, on both layers.
    for (const QImage* layer : {&mw_.backdrop, &mw_.surface}) {
        QCOMPARE(At(*layer, 200, 128), kRed);
        // The right and bottom lines lie at 383, since 384 is the first pixel outside the frame.
        QCOMPARE(At(*layer, 200, 383), kRed);
        QCOMPARE(At(*layer, 128, 200), kRed);
        QCOMPARE(At(*layer, 383, 200), kRed);
        // Each handle is a 10-pixel square inside its corner, 128 to 137 and 374 to 383, and is
        // painted over the red line.
        QCOMPARE(At(*layer, 137, 137), kBlack);
        QCOMPARE(At(*layer, 374, 374), kBlack);
        QCOMPARE(At(*layer, 383, 383), kBlack);
    }
    // The nearest pixels beyond the handles, and one just right of the frame, still show the
    // picture, so the frame is one pixel thick and neither handle is larger than 10.
    QCOMPARE(At(back, 138, 138), kBlue);
    QCOMPARE(At(back, 373, 373), kBlue);
    QCOMPARE(At(back, 384, 200), kBlue);
    // The label goes to the backdrop alone; the surface carries just the frame and its handles.
    QCOMPARE(fixture::Count(mw_.surface, kYellow), 0);

    // The label "500x500" in yellow, where the frame's text goes: the pixels it
    // touches are those the same text touches on a white picture.
    platform::Picture expected(512, 512);
    platform::Graphics g = expected.graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    g.setForeColor(kYellow);
    const QString label = QStringLiteral("500x500");
    // The width is cut to a whole number before halving and the result is cut again, in the same
    // order as for the frame. Another rounding could shift the text by a pixel and upset the
    // comparison below.
    const int x = int(128 + (256 - int(g.stringWidth(label))) / 2.0);
    const int y = int(128 + (256 - g.textHeight()) / 2.0);
    g.drawString(label, x, y);
    int touched = 0;
    // Starting at 140 and ending before 372 keeps clear of the handles and the red lines, so any
    // difference from blue inside comes from the label.
    for (int py = 140; py < 372; ++py)
        for (int px = 140; px < 372; ++px) {
            const bool text = At(expected.image(), px, py) != kWhite;
            QCOMPARE(At(back, px, py) != kBlue, text);
            if (text) {
                ++touched;
                // Yellow mixed into the blue must raise red above its 32, even at the soft edges
                // of the letters.
                QVERIFY(qRed(At(back, px, py)) > qRed(kBlue));
            }
        }
    // Without this the loop would also pass if both pictures had no text at all.
    QVERIFY(touched > 20);
}

void TestOpenAndCrop::fitTable_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("fitted");   // CropLeft, CropTop, dW, dH
    QTest::addColumn<QRect>("frame");    // LT and RB corners
    QTest::addColumn<QRect>("bounds");   // Xmin, Ymin to Xmax, Ymax
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("crop");     // in picture pixels

    // Validation takes off the margin and multiplies by the scale: 128 * 1.953125 = 250 across,
    // (128 - 128) * 1.953125 = 0 down, and a side of 256 * 1.953125 = 500.
    QTest::newRow("landscape") << QSize(1000, 500) << QRect(0, 128, 512, 256)
                               << QRect(QPoint(128, 128), QPoint(384, 384))
                               << QRect(QPoint(0, 128), QPoint(512, 384)) << 1.953125
                               << QRect(250, 0, 500, 500);
    QTest::newRow("portrait") << QSize(300, 600) << QRect(128, 0, 256, 512)
                              << QRect(QPoint(128, 128), QPoint(384, 384))
                              << QRect(QPoint(128, 0), QPoint(384, 512)) << 1.171875
                              << QRect(0, 150, 300, 300);
    QTest::newRow("square") << QSize(512, 512) << QRect(0, 0, 512, 512)
                            << QRect(QPoint(0, 0), QPoint(512, 512))
                            << QRect(QPoint(0, 0), QPoint(512, 512)) << 1.0 << QRect(0, 0, 512, 512);
    // Small pictures are enlarged to fill the canvas, so the scale falls below 1: a side of 256 *
    // 100 / 512 gives 50 picture pixels.
    QTest::newRow("small, enlarged") << QSize(100, 50) << QRect(0, 128, 512, 256)
                                     << QRect(QPoint(128, 128), QPoint(384, 384))
                                     << QRect(QPoint(0, 128), QPoint(512, 384)) << 100 / 512.0
                                     << QRect(25, 0, 50, 50);
    // 333 * 512 / 1000 = 170.5 is cut to 170, and going back 170 * 1.953125 = 332.03 gives 332,
    // one less than the real width. The top is 171 * 1.953125 = 333.98, cut to 333.
    QTest::newRow("narrow: one pixel short") << QSize(333, 1000) << QRect(171, 0, 170, 512)
                                             << QRect(QPoint(171, 171), QPoint(341, 341))
                                             << QRect(QPoint(171, 0), QPoint(341, 512))
                                             << 1000 / 512.0 << QRect(0, 333, 332, 332);
    // More than 512 times longer than wide: the short side keeps one pixel.
    QTest::newRow("long thin: 3000 x 2") << QSize(3000, 2) << QRect(0, 255, 512, 1)
                                         << QRect(QPoint(255, 255), QPoint(256, 256))
                                         << QRect(QPoint(0, 255), QPoint(512, 256))
                                         << 3000 / 512.0 << QRect(1494, 0, 2, 2);
    // The left or top 255 becomes 255 * 3000 / 512 = 1494.1, so 1494. One canvas pixel is worth
    // 5.86 picture pixels, cut to the 2 that the short side offers.
    QTest::newRow("long thin: 2 x 3000") << QSize(2, 3000) << QRect(255, 0, 1, 512)
                                         << QRect(QPoint(255, 255), QPoint(256, 256))
                                         << QRect(QPoint(255, 0), QPoint(256, 512))
                                         << 3000 / 512.0 << QRect(0, 1494, 2, 2);
}

void TestOpenAndCrop::fitTable()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, fitted);
    QFETCH(QRect, frame);
    QFETCH(QRect, bounds);
    QFETCH(double, scale);
    QFETCH(QRect, crop);

    ShowAndCrop(writePng(QStringLiteral("p.png"), Solid(picture.width(), picture.height(), kBlue)));
    QCOMPARE(QRect(CropLeft, CropTop, CurrentPicture->width(), CurrentPicture->height()), fitted);
    QCOMPARE(QRect(QPoint(LTCropX, LTCropY), QPoint(RBCropX, RBCropY)), frame);
    QCOMPARE(QRect(QPoint(CropXmin, CropYmin), QPoint(CropXmax, CropYmax)), bounds);
    QCOMPARE(CropScale, scale);
    // CurrentPicture holds the fitted picture alone, without white margins, so each of its pixels
    // must be blue.
    QCOMPARE(fixture::Count(CurrentPicture->image(), kBlue), fitted.width() * fitted.height());

    GetCroppedPicture();
    // From here on the same globals count pixels of the opened picture, measured from its own
    // top-left corner.
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), crop);
    QCOMPARE(CurrentPicture->image().size(), QSize(512, 512));
    QCOMPARE(fixture::Count(CurrentPicture->image(), kBlue), 512 * 512);
    QCOMPARE(CurrentMask->image().size(), QSize(512, 512));
}

void TestOpenAndCrop::clampTable_data()
{
    // 0 drags the top-left corner, 1 the bottom-right one, 2 moves the whole square, and -1 means
    // that nothing is held. The handle being dragged turns yellow, while a move colours both
    // handles red.
    QTest::addColumn<int>("drag");
    QTest::addColumn<QRect>("wanted");   // the corners the handler gives
    QTest::addColumn<QRect>("frame");    // the corners after the redraw
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("bottomRight");
    QTest::addColumn<int>("label");

    auto corners = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    // The wanted corners are 284 apart across and 234 down. The smaller distance becomes the side
    // and the right edge gives way: 100 + 234 = 334. The label is 234 * 1.953125 = 457.03, cut to
    // 457.
    QTest::newRow("top-left dragged in") << 0 << corners(100, 150, 384, 384)
                                         << corners(100, 150, 334, 384) << kYellow << kRed << 457;
    // The side stops at 20, where both handles can still be told apart and
    // grabbed; the corner that is not dragged stays.
    QTest::newRow("top-left past the other corner") << 0 << corners(400, 420, 384, 384)
                                                    << corners(364, 364, 384, 384) << kYellow << kRed << 39;
    QTest::newRow("top-left onto the other corner") << 0 << corners(384, 384, 384, 384)
                                                    << corners(364, 364, 384, 384) << kYellow << kRed << 39;
    QTest::newRow("top-left 10 from the other corner") << 0 << corners(374, 374, 384, 384)
                                                       << corners(364, 364, 384, 384) << kYellow << kRed << 39;
    QTest::newRow("bottom-right past the other corner") << 1 << corners(128, 128, 60, 90)
                                                        << corners(128, 128, 148, 148) << kRed << kYellow << 39;
    // The corner is first brought back to (0, 128). The height left, 384 - 128 = 256, is then
    // smaller than the width and sets the side, so the right edge ends at 256.
    QTest::newRow("top-left above the picture") << 0 << corners(-5, 50, 384, 384)
                                                << corners(0, 128, 256, 384) << kYellow << kRed << 500;
    // The right edge is limited to 512, but the height of 300 - 128 = 172 is smaller and decides,
    // which gives (300, 300).
    QTest::newRow("bottom-right out of the picture") << 1 << corners(128, 128, 600, 300)
                                                     << corners(128, 128, 300, 300) << kRed << kYellow << 335;
    // A move that crosses an edge shrinks the square instead of stopping it: 384 - 138 = 246 rows
    // are left, so the right edge comes to 128 + 246 = 374.
    QTest::newRow("moved down") << 2 << corners(128, 138, 384, 394) << corners(128, 138, 374, 384)
                                << kRed << kRed << 480;
    QTest::newRow("moved past the left edge") << 2 << corners(-20, 128, 236, 384)
                                              << corners(0, 128, 236, 364) << kRed << kRed << 460;
    // The left edge alone would leave a side of 246. The top edge is handled afterwards and gives
    // 376 - 128 = 248, which also sets the right edge.
    QTest::newRow("two edges: the later one sets the side") << 2 << corners(-10, 120, 246, 376)
                                                            << corners(0, 128, 248, 376) << kRed << kRed << 484;
    // Pushed past an edge by more than its side: the square stays against the
    // edge at the smallest side instead of vanishing.
    QTest::newRow("moved past the left edge by more than the side") << 2 << corners(-300, 128, -44, 384)
                                                                    << corners(0, 128, 20, 148) << kRed << kRed << 39;
    // The smallest side of 20 is kept inside the picture, so the left edge goes to 512 - 20 = 492.
    QTest::newRow("moved past the right edge by more than the side") << 2 << corners(800, 128, 1056, 384)
                                                                     << corners(492, 128, 512, 148) << kRed << kRed << 39;
    QTest::newRow("moved past the top edge by more than the side") << 2 << corners(128, -172, 384, 84)
                                                                   << corners(128, 128, 148, 148) << kRed << kRed << 39;
    QTest::newRow("moved past the bottom edge by more than the side") << 2 << corners(128, 428, 384, 684)
                                                                      << corners(128, 364, 148, 384) << kRed << kRed << 39;
    QTest::newRow("moved far past the bottom-right corner") << 2 << corners(900, 700, 1156, 956)
                                                            << corners(492, 364, 512, 384) << kRed << kRed << 39;
    QTest::newRow("moved far past the top-left corner") << 2 << corners(-900, -700, -644, -444)
                                                        << corners(0, 128, 20, 148) << kRed << kRed << 39;
    // Past the right edge more than past the bottom one: the square is cut
    // to what fits from its top-left corner, never left hanging over the edge.
    QTest::newRow("two edges: right and bottom") << 2 << corners(328, 133, 584, 389)
                                                 << corners(328, 133, 512, 317) << kRed << kRed << 359;
    QTest::newRow("released") << -1 << corners(128, 128, 384, 384) << corners(128, 128, 384, 384)
                              << kBlack << kBlack << 500;
}

void TestOpenAndCrop::clampTable()
{
    QFETCH(int, drag);
    QFETCH(QRect, wanted);
    QFETCH(QRect, frame);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, bottomRight);
    QFETCH(int, label);

    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));
    DragSelect = drag;
    LTCropX = wanted.left();
    LTCropY = wanted.top();
    RBCropX = wanted.right();
    RBCropY = wanted.bottom();
    // During a move the side comes with the corners, so CropSize is brought in line with them
    // before the redraw; in a corner drag DrawCropRect works it out from the corners.
    if (drag == 2)
        CropSize = RBCropX - LTCropX;
    DrawCropRect();

    QCOMPARE(QRect(QPoint(LTCropX, LTCropY), QPoint(RBCropX, RBCropY)), frame);
    // Whatever was asked for, corners and side must agree after a redraw, because validation reads
    // CropSize and not the distance between the corners.
    QCOMPARE(CropSize, RBCropX - LTCropX);
    QCOMPARE(int(CropSize * CropScale), label);
    if (CropSize >= 10) {
        // One pixel in from the corner lies inside the handle. On the other side it takes -2, as
        // the bottom-right corner itself is already outside the frame.
        QCOMPARE(At(mw_.surface, LTCropX + 1, LTCropY + 1), topLeft);
        QCOMPARE(At(mw_.surface, RBCropX - 2, RBCropY - 2), bottomRight);
        QCOMPARE(At(mw_.backdrop, LTCropX + 9, LTCropY + 9), topLeft);
    }
    // The surface shows this frame alone, not the first one.
    const bool onFrame = frame.top() == 128 && frame.left() <= 200 && 200 < frame.right();
    // (200, 128) lay on the top line of the first frame. It may be red now only if the new frame
    // has the same top and spans x = 200; otherwise the old frame was not wiped.
    QCOMPARE(At(mw_.surface, 200, 128) == kRed, onFrame);
}

// Shown 512 x 10, the picture is shorter than two handles: the square keeps
// its whole height, whatever the drag.
void TestOpenAndCrop::thinPictureKeepsItsWholeShortSide()
{
    ShowAndCrop(writePng(QStringLiteral("thin.png"), Solid(1000, 20, kBlue)));
    // 20 * 512 / 1000 = 10.24 gives a height of 10, centred at (512 - 10) / 2 = 251. The usual
    // minimum side of 20 has to yield to it.
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(251, 251, 10, 10));
    DragSelect = 2;
    LTCropX = -400;
    RBCropX = LTCropX + CropSize;
    DrawCropRect();
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(0, 251, 10, 10));
    DragSelect = 0;
    // The wanted corner is now right of and below the opposite one and outside the picture, yet
    // the full 10 rows are kept and the square returns to where it was.
    LTCropX = 300;
    LTCropY = 300;
    DrawCropRect();
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(0, 251, 10, 10));
    GetCroppedPicture();
    // 10 * 1.953125 = 19.53, cut to 19 of the 20 rows.
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(0, 0, 19, 19));
}

// The label of a small square is wider than the square: against an edge of
// the canvas it is still drawn whole, and a label drawn over the white band
// around the picture goes when the frame moves on.
void TestOpenAndCrop::labelStaysWholeAndGoesWithTheFrame()
{
    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));
    // Redraws the frame at a new place and returns the number of label pixels. The side is
    // whatever the previous redraw left, so once it has shrunk to 20 the later moves keep that
    // size.
    auto moveTo = [this](int left, int top) {
        DragSelect = 2;
        LTCropX = left;
        LTCropY = top;
        RBCropX = left + CropSize;
        RBCropY = top + CropSize;
        DrawCropRect();
        return Yellowish(mw_.backdrop);
    };
    const int atTheLeftEdge = moveTo(-400, 128);
    QCOMPARE(CropSize, 20);
    QVERIFY(Yellowish(mw_.backdrop.copy(0, 0, 512, 128)) > 0);
    moveTo(200, 200);
    // The bands are not part of the picture, so they must be painted again on each redraw or the
    // old label would remain there.
    QCOMPARE(Yellowish(mw_.backdrop.copy(0, 0, 512, 128)), 0);
    const int inTheMiddle = moveTo(200, 128);
    // The label clear of the side edges is the yardstick for both edges, and this makes sure that
    // there is something to compare with.
    QVERIFY(inTheMiddle > 20);
    // The handles cover other bits of it there.
    QVERIFY(atTheLeftEdge >= inTheMiddle * 9 / 10);
    QVERIFY(moveTo(900, 128) >= inTheMiddle * 9 / 10);
    QCOMPARE(LTCropX, 492);
}

void TestOpenAndCrop::validationCropsAndStoresStateZero()
{
    // Red, green and blue columns; the green middle is transparent in its top half.
    QImage source(1000, 500, QImage::Format_ARGB32);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 1000; ++x) {
            // The columns are cut at 250 and 750, just where the first frame's square falls, so a
            // crop that is one pixel off would let in red or blue.
            const QRgb colour = x < 250 ? 0xFF0000 : x < 750 ? 0x00FF00 : 0x0000FF;
            const int alpha = (x >= 250 && x < 750 && y < 250) ? 0 : 255;
            source.setPixel(x, y, (colour & 0xFFFFFF) | (uint(alpha) << 24));
        }
    ShowAndCrop(writePng(QStringLiteral("columns.png"), source));
    // Raised beforehand, so that the check further down shows validation itself clearing it.
    App().SomeThingHasChanged = true;
    GetCroppedPicture();

    QVERIFY(!ModeCropping);
    QVERIFY(PictureInMemory);
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(250, 0, 500, 500));
    // Only the green square is in the working picture, white where it was
    // transparent; its mask follows the alpha.
    QCOMPARE(fixture::Count(CurrentPicture->image(), 0xFF0000) + fixture::Count(CurrentPicture->image(), 0x0000FF), 0);
    QCOMPARE(At(CurrentPicture->image(), 10, 10), kWhite);
    // The transparent half ends at source row 250, which is row 256 of the scaled crop, so (500,
    // 500) lies well inside the opaque part and (10, 10) inside the clear one.
    QCOMPARE(At(CurrentPicture->image(), 500, 500), 0x00FF00u);
    QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
    QCOMPARE(At(CurrentMask->image(), 10, 10), kWhite);
    QCOMPARE(At(CurrentMask->image(), 500, 500), kBlack);
    QCOMPARE(CroppedOriginalMask->image(), CurrentMask->image());
    // Equal in content but separate objects: if they were shared, editing the working picture or
    // mask would also alter the kept originals.
    QVERIFY(CurrentPicture != CroppedOriginal && CurrentMask != CroppedOriginalMask);
    // The composite on the checkerboard, the tools reset, the slider at 5.
    QCOMPARE(At(mw_.backdrop, 500, 500), 0x00FF00u);
    // White in the working picture, but the mask makes it transparent, so the backdrop shows a
    // square of the checkerboard instead.
    QCOMPARE(At(mw_.backdrop, 10, 10), 0xC0C0C0u);
    QVERIFY(mw_.BgkTransparentOn);
    QCOMPARE(mw_.visible(Control::CBgk), Setting::On);
    QCOMPARE(mw_.enabled(Control::CBgk), Setting::On);
    QCOMPARE(mw_.visible(Control::BBGetCrop), Setting::Off);
    QCOMPARE(mw_.visible(Control::BBGo), Setting::On);
    QCOMPARE(ToolSizeX, 20);
    QCOMPARE(ModeEraser, 1);
    QCOMPARE(Tolerance, 5);
    // The whole list is compared, so the slider must be set exactly once.
    QCOMPARE(doc_.sliderValues, QList<int>{5});
    QVERIFY(!App().SomeThingHasChanged);
    // Undo state 0, and nothing else, in the undo folder.
    QCOMPARE(StateIndex, 0);
    QCOMPARE(QDir(TempoFolder).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("Tamblorin_0"), QStringLiteral("ZarvoPict_0")}));
}

void TestOpenAndCrop::validationClampsTheSquare_data()
{
    // A QRect serves only to carry three numbers here; its height repeats the side and is not
    // read.
    QTest::addColumn<QRect>("frame");   // LTCropX, LTCropY, CropSize (canvas pixels)
    QTest::addColumn<QRect>("crop");

    // The position is scaled as usual, 200 * 1.953125 = 390.6 and (200 - 128) * 1.953125 = 140.6,
    // while a side below 1 is raised to one picture pixel.
    QTest::newRow("side 0") << QRect(200, 200, 0, 0) << QRect(390, 140, 1, 1);
    QTest::newRow("negative side") << QRect(200, 200, -30, -30) << QRect(390, 140, 1, 1);
    // The side of 500 is kept and the left edge is moved back from 976 to 1000 - 500 = 500.
    QTest::newRow("past the right edge") << QRect(500, 128, 256, 256) << QRect(500, 0, 500, 500);
    // (0 - 128) * 1.953125 = -250 is raised to 0, and the side stays 100 * 1.953125 = 195.3, cut
    // to 195.
    QTest::newRow("above the picture") << QRect(0, 0, 100, 100) << QRect(0, 0, 195, 195);
    // 400 * 1.953125 = 781 is more than the picture's height, so the side is cut to 500.
    QTest::newRow("larger than the picture") << QRect(0, 128, 400, 400) << QRect(0, 0, 500, 500);
}

void TestOpenAndCrop::validationClampsTheSquare()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, crop);
    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));
    // Set without a redraw, so DrawCropRect cannot correct the values first and GetCroppedPicture
    // has to hold the square inside the picture by itself. The bottom-right corner is left alone,
    // as the result depends on the side.
    LTCropX = frame.x();
    LTCropY = frame.y();
    CropSize = frame.width();
    GetCroppedPicture();
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), crop);
    QCOMPARE(fixture::Count(CurrentPicture->image(), kBlue), 512 * 512);
}

void TestOpenAndCrop::transparencyAndBmpSuffix()
{
    // Transparent pixels come in white, with a white mask; a "bmp" suffix
    // makes everything opaque whatever the file holds.
    QImage source = Solid(64, 64, kBlue).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y, 0x00000000u);
    // The same PNG bytes go out under both names, so any difference between the two openings comes
    // from the suffix.
    const QByteArray bytes = picturefiles::Encode(source, "png");

    ShowAndCrop(QFileInfo(picturefiles::Write(files_.path(), QStringLiteral("t.png"), bytes)));
    QCOMPARE(At(ThePict->image(), 5, 5), kWhite);
    QCOMPARE(At(TheMask->image(), 5, 5), kWhite);
    QCOMPARE(At(TheMask->image(), 5, 40), kBlack);

    ShowAndCrop(QFileInfo(picturefiles::Write(files_.path(), QStringLiteral("t.bmp"), bytes)));
    // No mask at all stands for a fully opaque picture. Validation still makes a working mask,
    // black all over.
    QVERIFY(!TheMask);
    GetCroppedPicture();
    QCOMPARE(fixture::Count(CurrentMask->image(), kBlack), 512 * 512);
}

void TestOpenAndCrop::cropIsTheSquareScaled_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("alpha");
    // Each move keeps the frame inside the fitted picture, so the redraw has no reason to shrink
    // it. In the second row the fitted height is 306, the frame starts at 103, and 103 - 97 = 6 is
    // still inside.
    QTest::addColumn<QPoint>("move"); // of the first frame, in canvas pixels

    QTest::newRow("landscape, centred") << QSize(1003, 601) << false << QPoint();
    QTest::newRow("landscape, moved") << QSize(1003, 601) << false << QPoint(-97, 0);
    QTest::newRow("portrait, with alpha") << QSize(601, 1003) << true << QPoint(0, 61);
    QTest::newRow("enlarged, with alpha") << QSize(300, 200) << true << QPoint(13, 0);
}

void TestOpenAndCrop::cropIsTheSquareScaled()
{
    QFETCH(QSize, picture);
    QFETCH(bool, alpha);
    QFETCH(QPoint, move);
    const QImage source = Grainy(picture.width(), picture.height(), alpha);
    ShowAndCrop(writePng(QStringLiteral("grainy.png"), source));

    // The picture flattened on white as a whole-picture draw makes it.
    const PictureRef read = platform::Picture::FromImage(source);
    const PictureRef flat = platform::Picture::Create(picture.width(), picture.height());
    flat->graphics().drawPicture(*read, 0, 0);
    QCOMPARE(ThePict->image(), flat->image());
    // A mask exists only when the file brought transparency with it.
    QCOMPARE(bool(TheMask), alpha);
    // Flattening comes before scaling. The other way round, the smoothing would work on pixels not
    // yet mixed with white and give other colours.
    const QImage fitted = flat->image().scaled(CurrentPicture->width(), CurrentPicture->height(),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(CurrentPicture->image(), fitted);

    DragSelect = 2;
    // Both corners shift by the same amount, so the distance between them still matches CropSize.
    LTCropX += move.x();
    LTCropY += move.y();
    RBCropX += move.x();
    RBCropY += move.y();
    DrawCropRect();
    // A weak reference watches the opened picture without keeping it alive; a normal one would
    // make the last check of this test fail.
    const std::weak_ptr<platform::Picture> opened = ThePict;
    GetCroppedPicture();
    const QRect square(LTCropX, LTCropY, CropSize, CropSize);
    QVERIFY(QRect(QPoint(), picture).contains(square));
    auto scaled = [square](const QImage& image) {
        // The square is cut from the full-size picture and only then scaled, so neither the
        // coarser fitted copy nor pixels outside the square influence the result.
        return image.copy(square).scaled(512, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    QCOMPARE(CurrentPicture->image(), scaled(flat->image()));
    QCOMPARE(CurrentMask->image(), alpha ? scaled(read->mask().image()) : Solid(512, 512, kBlack));
    // The opened picture is let go once cropped.
    QVERIFY(opened.expired());
}

void TestOpenAndCrop::busyPointerWhileOpening()
{
    // What runs while the file is read and fitted sees the busy pointer.
    int whileOpening = -1;
    // A zero timer fires only when events are handled, so it runs during ShowAndCrop only if that
    // call lets events through. Otherwise the value stays at -1 and the test fails.
    QTimer::singleShot(0, [&] { whileOpening = CursorShape(); });
    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));
    QCOMPARE(whileOpening, int(Qt::WaitCursor));
    // The override must be taken off again once the picture is open.
    QCOMPARE(CursorShape(), -1);

    // A message about the file comes with the usual pointer.
    QList<int> atMessage;
    // Replaces the recording handler for a while, to note the pointer at the moment of each
    // message.
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest&) {
        atMessage << CursorShape();
        return platform::MsgResult::Ok;
    });
    // Two different failures: bytes that cannot be decoded, and a readable document that has no
    // page to show.
    ShowAndCrop(QFileInfo(picturefiles::Write(files_.path(), QStringLiteral("bad.png"), "not a png")));
    ShowAndCrop(QFileInfo(picturefiles::Write(files_.path(), QStringLiteral("empty.pdf"),
                                              picturefiles::PdfWithoutPages())));
    // The temporary handler refers to a local list, so it has to be replaced before this function
    // returns.
    fixture::RecordMessages(messages_);
    QCOMPARE(atMessage, (QList<int>{-1, -1}));
    QCOMPARE(CursorShape(), -1);
}

void TestOpenAndCrop::openCommandRecordsEvenUnreadableFiles()
{
    const QString path = picturefiles::Write(files_.path(), QStringLiteral("notes.txt"), "plain text");
    // The fake dialog hands this path back, as if the user had picked the file.
    doc_.openAnswer = path;
    LoadAndCrop();
    QCOMPARE(messages_, QStringList{QStringLiteral("Sorry, this file type (txt) can not be read.")});
    // The file joins the recent list and the preferences are written although nothing could be
    // opened; the title and the short name change as well.
    QCOMPARE(doc_.recents, QStringList{path});
    QCOMPARE(preferenceWrites_, 1);
    QCOMPARE(doc_.title, QStringLiteral("Tamblorin  1.0 [notes.txt]"));
    QCOMPARE(PictFileShortName, QStringLiteral("notes"));
    QVERIFY(!ModeCropping);

    // A document without a first picture.
    messages_.clear();
    doc_.openAnswer = picturefiles::Write(files_.path(), QStringLiteral("empty.pdf"),
                                          picturefiles::PdfWithoutPages());
    LoadAndCrop();
    QCOMPARE(messages_, QStringList{RiravMask::StrCannotReadThisPictureFile});
    // The line above ties the message to its constant, and this one ties the constant to the
    // English text chosen in initTestCase.
    QCOMPARE(messages_.first(), QStringLiteral("This image format is not readable"));
    QCOMPARE(doc_.recents.size(), 2);
    QCOMPARE(preferenceWrites_, 2);

    // A readable file: the crop phase, then the same records.
    doc_.openAnswer = writePng(QStringLiteral("ok.png"), Solid(40, 40, kBlue)).absoluteFilePath();
    LoadAndCrop();
    QVERIFY(ModeCropping);
    QCOMPARE(doc_.recents.last(), doc_.openAnswer);
    QCOMPARE(preferenceWrites_, 3);
}

void TestOpenAndCrop::failedReadKeepsEarlierCropPhase()
{
    ShowAndCrop(writePng(QStringLiteral("wide.png"), Solid(1000, 500, kBlue)));
    // Holding both references lets the later checks compare object identity, not just equal
    // pixels.
    const PictureRef pict = ThePict, shown = CurrentPicture;
    ShowAndCrop(QFileInfo(picturefiles::Write(files_.path(), QStringLiteral("bad.png"), "not a png")));
    QCOMPARE(messages_.size(), 1);
    QVERIFY(ModeCropping);
    QCOMPARE(ThePict, pict);
    QCOMPARE(CurrentPicture, shown);
    // Still the canvas side of the first frame, so the earlier picture can go on to be validated
    // as if the second file had never been tried.
    QCOMPARE(CropSize, 256);
    GetCroppedPicture();
    QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), QRect(250, 0, 500, 500));
}

void TestOpenAndCrop::pathWithoutDotAndEmptyDocument()
{
    const QString folder = temp_.filePath(QStringLiteral("nodots"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = picturefiles::Write(folder, QStringLiteral("README"), "words");
    // A dot anywhere in the path, even in a folder name, would count, so this makes sure that the
    // temporary folder has none.
    QVERIFY2(!path.contains(QLatin1Char('.')), qPrintable(path));
    ShowAndCrop(QFileInfo(path));
    // With no dot to split at, the whole path stands where the suffix would, and the short name
    // comes out empty.
    QCOMPARE(messages_, QStringList{QStringLiteral("Sorry, this file type (") + path
                                    + QStringLiteral(") can not be read.")});
    QCOMPARE(PictFileShortName, QString());
}

void TestOpenAndCrop::openCommandStopsEarly()
{
    // Cancelled unsaved-changes question: nothing at all happens.
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    mayClose_ = false;
    // The question comes before the reset and the dialog, so a refusal leaves the picture being
    // edited in memory.
    LoadAndCrop();
    QVERIFY(PictureInMemory);
    QCOMPARE(doc_.openDialogs, 0);

    // Cancelled open dialog: reset, nothing recorded.
    mayClose_ = true;
    // No answer has been set, which the fake dialog treats as cancelled. The reset has already
    // happened by then, so the old picture is gone.
    LoadAndCrop();
    QVERIFY(!PictureInMemory);
    QCOMPARE(doc_.openDialogs, 1);
    QVERIFY(doc_.recents.isEmpty());
    QCOMPARE(preferenceWrites_, 0);

    // A file that no longer exists: the same.
    doc_.openAnswer = files_.filePath(QStringLiteral("gone.png"));
    LoadAndCrop();
    QVERIFY(doc_.recents.isEmpty());
    QCOMPARE(preferenceWrites_, 0);
    // A missing file is passed over without a message, unlike one that exists but cannot be read.
    QVERIFY(messages_.isEmpty());
}

// The full main is needed here, since override cursors and text drawing rely on a QGuiApplication,
// which the guiless variant does not create.
QTEST_MAIN(TestOpenAndCrop)
#include "tst_openandcrop.moc"
