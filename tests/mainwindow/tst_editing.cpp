// A picture through the window: the crop frame under the pointer, the crop
// validated, edits committed and undone, a dropped file, closing.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "controls/CSliderH.h"
#include "engine/MainWindowServices.h"
#include "localisation/RiravBasic.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "shared/ModalDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <tuple>

using fixture::Find;
using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kYellow = 0xFFFF00, kRed = 0xFF0000, kBlack = 0x000000;

// Two opposite corners, compared member by member, so that a case can check the whole square with
// one QCOMPARE.
struct Frame {
    int left, top, right, bottom;
    bool operator==(const Frame&) const = default;
};

// Reads the engine's globals as they are now. During the crop phase they count canvas pixels; once
// the crop is validated the same variables count pixels of the picture, so frames from the two
// phases must not be compared.
Frame CurrentFrame()
{
    return {LTCropX, LTCropY, RBCropX, RBCropY};
}

// QTest finds this overload through the type's namespace and prints both corners when a comparison
// fails. The string must be heap-allocated, as QTest frees it, hence the call to QTest::toString.
char* toString(const Frame& f)
{
    return QTest::toString(QStringLiteral("(%1,%2)-(%3,%4)").arg(f.left).arg(f.top).arg(f.right).arg(f.bottom));
}

} // namespace

// Cases start from one of three points: a bare window, CropPhase with a picture under the crop
// frame, or Editing with the crop already validated. The edit state lives in globals shared by all
// cases, so whatever a case leaves behind there is either reset in cleanup or set again by the
// case that needs it.
class TestEditing : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Paths of the two test pictures, both 1000 x 500, valid once initTestCase has written them.
    // The halves tell left from right; the gradient tells which column and row a pixel came from.
    QString wide_, gradient_;

    ::MW& CropPhase()
    {
        ::MW& w = fixture::OpenWindow();
        // The messages from opening are taken and ignored, so a case that needs them must open the
        // picture itself.
        fixture::OpenForCrop(w, wide_);
        fixture::TakeMessages();
        return w;
    }

    ::MW& Editing()
    {
        ::MW& w = CropPhase();
        // Return accepts the crop frame where it stands, at its starting place, so the working
        // picture takes in equal parts of both halves.
        QTest::keyClick(&w, Qt::Key_Return);
        return w;
    }

private slots:
    void initTestCase()
    {
        fixture::StartProgram(dir_);
        wide_ = fixture::WritePicture(dir_, QStringLiteral("wide.png"),
                                      fixture::Halves(1000, 500, 0x2060A0, 0xC04020));
        QImage gradient(1000, 500, QImage::Format_RGB32);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 1000; ++x)
                gradient.setPixel(x, y, qRgb(x % 256, y % 256, 0));
        // Red and green repeat every 256 pixels, since a channel holds no more. Positions read
        // back from this picture are therefore known modulo 256.
        gradient_ = fixture::WritePicture(dir_, QStringLiteral("gradient.png"), gradient);
    }
    void cleanupTestCase() { fixture::CloseWindow(); }
    // Runs after each case and each data row, also when a check failed. A flag left set would make
    // the next case meet the question about unsaved work.
    void cleanup() { App().SomeThingHasChanged = false; }

    void openingShowsTheCropPhase()
    {
        ::MW& w = CropPhase();
        QVERIFY(ModeCropping);
        QVERIFY(!Find(w, "BBGetCrop")->isHidden());
        QVERIFY(Find(w, "BBGetCrop")->isEnabled());
        // The 1000 x 500 picture is fitted to 512 x 256 and centred, so it covers canvas rows 128
        // to 383 with white bands above and below. The starting square has the picture's full
        // height and stands in the middle, from column 128 to 384.
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 384, 384}));
        // The fitted picture on white, the handles black.
        QCOMPARE(fixture::CanvasPixel(w, 10, 10), 0xFFFFFFu);
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kBlack);
        QCOMPARE(fixture::CanvasPixel(w, 380, 380), kBlack);
    }

    void hoverLightsTheHandleUnderThePointer()
    {
        ::MW& w = CropPhase();
        fixture::Hover(w, 130, 130);
        // DragSelect is 0 for the top-left handle, 1 for the bottom-right one, 2 for the inside of
        // the square and -1 for none.
        QCOMPARE(DragSelect, 0);
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kYellow);
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::OpenHand);
        // Leaving the handle keeps it lit; the cursor is the pointer again.
        fixture::Hover(w, 30, 300);
        QCOMPARE(DragSelect, 0);
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kYellow);
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::Arrow);
        fixture::Hover(w, 380, 381);
        QCOMPARE(DragSelect, 1);
        // The handle that loses the light turns red, not the black it had before the first hover.
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kRed);
        QCOMPARE(fixture::CanvasPixel(w, 380, 380), kYellow);
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("part");
        // A handle is hit up to 4 pixels from its corner on each axis: (124, 132) is 4 away from
        // (128, 128) both ways, while column 123 is 5 away and misses.
        QTest::newRow("top-left, 4 away") << QPoint(124, 132) << 0;
        QTest::newRow("top-left, 5 away") << QPoint(123, 128) << -1;
        QTest::newRow("bottom-right") << QPoint(388, 380) << 1;
        QTest::newRow("bottom-right, 5 away") << QPoint(384, 389) << -1;
        QTest::newRow("inside") << QPoint(256, 256) << 2;
        // The inside reaches past the bottom edge at 384: row 393 still counts and 394 does not.
        // The other three sides are limited within the square, where row 137 and columns 138 and
        // 374 already miss.
        QTest::newRow("below the bottom edge") << QPoint(256, 393) << 2;
        QTest::newRow("ten below the bottom edge") << QPoint(256, 394) << -1;
        QTest::newRow("near the top edge") << QPoint(256, 137) << -1;
        QTest::newRow("near the left edge") << QPoint(138, 256) << -1;
        QTest::newRow("near the right edge") << QPoint(374, 256) << -1;
    }
    void hitTest()
    {
        QFETCH(QPoint, at);
        QFETCH(int, part);
        ::MW& w = CropPhase();
        const Frame before = CurrentFrame();
        auto* canvas = Find<platform::Canvas>(w, "CCnvs");
        // The handler is called directly because its return value is part of the check: it reports
        // whether the press hit anything.
        QCOMPARE(canvas->MouseDown(*canvas, at.x(), at.y()), part >= 0);
        QCOMPARE(DragSelect, part);
        // A press redraws nothing and keeps the cursor.
        QCOMPARE(CurrentFrame(), before);
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::Arrow);
        // Lighting a handle belongs to hovering; a press without a hover before it leaves the
        // handle black.
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kBlack);
    }

    void draggingTheInsideMovesTheSquare()
    {
        ::MW& w = CropPhase();
        fixture::Press(w, 256, 256);
        fixture::DragTo(w, 300, 256);
        // The pointer moved 44 to the right, so both columns grow by 44, 128 to 172 and 384 to
        // 428, and the rows stay.
        QCOMPARE(CurrentFrame(), (Frame{172, 128, 428, 384}));
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::ClosedHand);
        fixture::Release(w, 300, 256);
        // The release must clear the selection, or the next pointer move could still belong to
        // this drag.
        QCOMPARE(DragSelect, -1);
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::Arrow);
        QCOMPARE(fixture::CanvasPixel(w, 174, 130), kBlack);
    }

    void aDraggedCornerTrailsByOneEvent()
    {
        ::MW& w = CropPhase();
        fixture::Press(w, 384, 384);
        fixture::DragTo(w, 300, 300);
        // Each drag event applies the position of the one before it. The first finds the pressed
        // point and changes nothing, the second brings the corner to (300, 300), and (280, 290) is
        // never applied, not even by the release.
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 384, 384}));
        fixture::DragTo(w, 280, 290);
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 300, 300}));
        fixture::Release(w, 280, 290);
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 300, 300}));
    }

    void pressAndReleaseWithoutDragKeepsTheSquare()
    {
        ::MW& w = CropPhase();
        // The hover lights the handle first, so the black pixels below show that the release
        // redraws both handles unlit.
        fixture::Hover(w, 128, 128);
        fixture::Press(w, 128, 128);
        fixture::Release(w, 128, 128);
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 384, 384}));
        QCOMPARE(fixture::CanvasPixel(w, 130, 130), kBlack);
        QCOMPARE(fixture::CanvasPixel(w, 380, 380), kBlack);
    }

    void aSquarePushedIntoAnEdgeShrinksForGood()
    {
        ::MW& w = CropPhase();
        fixture::Press(w, 256, 256);
        fixture::DragTo(w, 456, 256);  // 72 beyond the right edge
        // The move by 200 would put the right edge at 584, 72 past the canvas. The side loses
        // those 72, 256 - 72 = 184, which gives 328 to 512 across and 128 to 312 down.
        QCOMPARE(CurrentFrame(), (Frame{328, 128, 512, 312}));
        fixture::DragTo(w, 256, 256);
        // Going back moves the square by -200 but does not restore its side, which stays 184.
        QCOMPARE(CurrentFrame(), (Frame{128, 128, 312, 312}));
        fixture::Release(w, 256, 256);
    }

    // Pushed past an edge or a corner of the picture by more than its side, or
    // a handle dragged past the other one: the square stops at its smallest
    // side, drawn, both handles apart and grabbable, and validation crops it.
    void aSquarePushedFarStaysUsable_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("corner");  // the top-left corner left; the side is 20
        // The limits are those of the fitted picture: columns 0 to 512 and rows 128 to 384. With a
        // side of 20 the last possible corner is 512 - 20 = 492 across and 384 - 20 = 364 down.
        QTest::newRow("past the left edge") << QPoint(256, 256) << QPoint(-344, 256) << QPoint(0, 128);
        QTest::newRow("past the right edge") << QPoint(256, 256) << QPoint(856, 256) << QPoint(492, 128);
        QTest::newRow("past the top edge") << QPoint(256, 256) << QPoint(256, -344) << QPoint(128, 128);
        QTest::newRow("past the bottom edge") << QPoint(256, 256) << QPoint(256, 856) << QPoint(128, 364);
        QTest::newRow("past the top-left corner") << QPoint(256, 256) << QPoint(-344, -344) << QPoint(0, 128);
        QTest::newRow("past the top-right corner") << QPoint(256, 256) << QPoint(856, -344) << QPoint(492, 128);
        QTest::newRow("past the bottom-left corner") << QPoint(256, 256) << QPoint(-344, 856) << QPoint(0, 364);
        QTest::newRow("past the bottom-right corner") << QPoint(256, 256) << QPoint(856, 856) << QPoint(492, 364);
        // The handle that is not dragged stays put: the bottom-right corner remains at (384, 384),
        // so the top-left one stops at 384 - 20 = 364. In the next row the top-left corner stays
        // at (128, 128).
        QTest::newRow("top-left handle past the other") << QPoint(128, 128) << QPoint(600, 600) << QPoint(364, 364);
        QTest::newRow("bottom-right handle past the other") << QPoint(384, 384) << QPoint(-100, -100) << QPoint(128, 128);
    }
    void aSquarePushedFarStaysUsable()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, to);
        QFETCH(QPoint, corner);
        ::MW& w = fixture::OpenWindow();
        // The gradient is needed here, because the checks at the end tell from the colours which
        // part of the picture was cropped.
        fixture::OpenForCrop(w, gradient_);
        fixture::TakeMessages();
        fixture::Press(w, press.x(), press.y());
        // A dragged corner follows one event behind: the second step brings it.
        fixture::DragTo(w, to.x(), to.y());
        fixture::DragTo(w, to.x(), to.y());
        fixture::Release(w, to.x(), to.y());
        const Frame frame{corner.x(), corner.y(), corner.x() + 20, corner.y() + 20};
        QCOMPARE(CurrentFrame(), frame);
        QCOMPARE(CropSize, 20);
        // The outline between the black handles.
        QCOMPARE(fixture::CanvasPixel(w, frame.left + 15, frame.top), kRed);
        QCOMPARE(fixture::CanvasPixel(w, frame.left, frame.top + 15), kRed);
        QCOMPARE(fixture::CanvasPixel(w, frame.left + 2, frame.top + 2), kBlack);
        QCOMPARE(fixture::CanvasPixel(w, frame.right - 3, frame.bottom - 3), kBlack);
        // Both corners are pressed in turn to show that the handles do not hide each other at the
        // smallest side. Without a drag the frame must come through unchanged.
        for (const auto& [x, y, part] : {std::tuple(frame.left, frame.top, 0), std::tuple(frame.right, frame.bottom, 1)}) {
            fixture::Press(w, x, y);
            QCOMPARE(DragSelect, part);
            fixture::Release(w, x, y);
        }
        QCOMPARE(CurrentFrame(), frame);

        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!ModeCropping);
        // The square of the frame in the picture's pixels (1.953125 a canvas pixel).
        const QRect shown(int(frame.left * 1.953125), int((frame.top - 128) * 1.953125), 39, 39);
        QCOMPARE(QRect(LTCropX, LTCropY, CropSize, CropSize), shown);
        // That square of the gradient fills the working picture: red counts the
        // picture's columns, green its rows.
        const QImage& picture = CurrentPicture->image();
        QCOMPARE(picture.size(), QSize(512, 512));
        // The expected position is reduced modulo 256 as the gradient was, so column 960 is looked
        // for as 192. The margin of 2 allows for the blending when 39 pixels are enlarged to 512.
        auto near = [](int value, int wanted) { return std::abs(value - wanted % 256) <= 2; };
        QVERIFY(near(qRed(picture.pixel(0, 256)), shown.left()));
        QVERIFY(near(qRed(picture.pixel(511, 256)), shown.right()));
        QVERIFY(near(qGreen(picture.pixel(256, 0)), shown.top()));
        QVERIFY(near(qGreen(picture.pixel(256, 511)), shown.bottom()));
    }

    void returnValidatesTheCropAndShowsTheTools()
    {
        ::MW& w = Editing();
        QVERIFY(!ModeCropping);
        QVERIFY(Find(w, "BBGetCrop")->isHidden());
        // QVERIFY2 prints the widget's name, which a plain QVERIFY in a loop would not give.
        for (const char* tool : {"BBPicker", "BBGo", "BBInvert", "CSliderH1", "BBSaveAs", "CBgk", "BBEraseMask"})
            QVERIFY2(!Find(w, tool)->isHidden(), tool);
        QVERIFY(Find(w, "BBSaveAs")->isEnabled());
        QVERIFY(Find(w, "BBUndo")->isHidden());
        QCOMPARE(Find(w, "CSliderH1")->y(), 572);
        // The button is centred on the slider's height, counting 32 for its own; a slider 40 high
        // would put it at 572 + 4 = 576.
        QCOMPARE(Find(w, "BBGo")->geometry().top(), int(572 + (Find(w, "CSliderH1")->height() - 32) / 2.0));
        // The square of the picture fills the canvas, opaque.
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), 0x2060A0u);
        QCOMPARE(fixture::CanvasPixel(w, 500, 256), 0xC04020u);
    }

    void invertThenUndoAndRedo()
    {
        ::MW& w = Editing();
        QTest::mouseClick(Find(w, "BBInvert"), Qt::LeftButton);
        // Undoing back to state 0 must clear this flag again, as there is then nothing to save.
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(StateIndex, 1);
        // Inverting a fully opaque mask makes the whole picture transparent, so the checkerboard
        // shows through.
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), fixture::Checkerboard(10, 256));
        QVERIFY(!Find(w, "BBUndo")->isHidden());
        QVERIFY(Find(w, "BBRedo")->isHidden());

        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(StateIndex, 0);
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), 0x2060A0u);
        QVERIFY(!App().SomeThingHasChanged);
        QVERIFY(!Find(w, "BBRedo")->isHidden());

        QTest::mouseClick(Find(w, "BBRedo"), Qt::LeftButton);
        QCOMPARE(StateIndex, 1);
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), fixture::Checkerboard(10, 256));
        // With the last state reached there is nothing left to redo, and the button hides again.
        QVERIFY(Find(w, "BBRedo")->isHidden());
    }

    void eraseMaskCommitsOneStepEvenWithoutAChange()
    {
        ::MW& w = Editing();
        QTest::mouseClick(Find(w, "BBEraseMask"), Qt::LeftButton);
        QCOMPARE(StateIndex, 1);
        QVERIFY(App().SomeThingHasChanged);
        // The mask was already clear, so the canvas looks the same, yet the command counts as an
        // edit that can be undone and redone.
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), 0x2060A0u);
        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(StateIndex, 0);
        QVERIFY(!Find(w, "BBRedo")->isHidden());
    }

    void maskButtonMasksTheRangeAndKeepsTheShape()
    {
        ::MW& w = Editing();
        ModeShape = 1;
        // The shape was set behind the button's back, so its icon is refreshed here before being
        // remembered for the comparison after masking.
        fixture::EngineView().SetBBShape();
        const auto ovalIcon = Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture();
        // These three lines take the place of a pick with the pointer. The colour, the flag and
        // the tolerance must be in place before the button is clicked, as the masking works from
        // them.
        fixture::EngineView().SetRPickerColor(0x2060A0);
        ColorsToMaskInited = true;
        SetTolerance();
        QTest::mouseClick(Find(w, "BBGo"), Qt::LeftButton);
        QCOMPARE(ModeShape, 1);
        QCOMPARE(Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture(), ovalIcon);
        // The whole left half, not an ellipse of it.
        QCOMPARE(fixture::CanvasPixel(w, 1, 1), fixture::Checkerboard(1, 1));
        QCOMPARE(fixture::CanvasPixel(w, 10, 256), fixture::Checkerboard(10, 256));
        QCOMPARE(fixture::CanvasPixel(w, 500, 256), 0xC04020u);
        QCOMPARE(StateIndex, 1);
        QVERIFY(!PickerOn);
    }

    void commitWithThePictureCopyFeedsTheMirror()
    {
        ::MW& w = Editing();
        // Written straight into the working picture, without a commit, so the mirror's copy does
        // not know this pixel yet and its colour tells whether a copy was made.
        CurrentPicture->graphics().setPixel(5, 5, 0x123456);
        // Erasing the mask commits plainly.
        QTest::mouseClick(Find(w, "BBEraseMask"), Qt::LeftButton);
        QCOMPARE(CroppedOriginal->image().pixel(5, 5) & 0xFFFFFFu, 0x2060A0u);
        QCOMPARE(StateIndex, 1);
        // A stroke of the drawing tool copies the picture first.
        ModeEraser = 0;
        ModeShape = 2;
        QTest::mouseClick(Find(w, "BBWork"), Qt::LeftButton);
        fixture::Press(w, 300, 300);
        fixture::DragTo(w, 310, 300);
        fixture::Release(w, 310, 300);
        QCOMPARE(CroppedOriginal->image().pixel(5, 5) & 0xFFFFFFu, 0x123456u);
        QCOMPARE(fixture::CanvasPixel(w, 5, 5), 0x123456u);
        QCOMPARE(StateIndex, 2);
        QVERIFY(App().SomeThingHasChanged);
    }

    void backgroundColourFillsTheWholeCanvas()
    {
        ::MW& w = Editing();
        // The mask is inverted first because the background can be seen only where the picture is
        // transparent.
        QTest::mouseClick(Find(w, "BBInvert"), Qt::LeftButton);
        tools::ChooseBackground(w, 0x336699);
        QCOMPARE(fixture::CanvasPixel(w, 10, 10), 0x336699u);
        QCOMPARE(fixture::CanvasPixel(w, 511, 511), 0x336699u);
        QCOMPARE(Find(w, "CBgk")->grab().toImage().pixel(16, 16) & 0xFFFFFFu, 0x336699u);
        // The corner of the swatch is its grey border, which must keep its colour while the centre
        // takes the chosen one.
        QCOMPARE(Find(w, "CBgk")->grab().toImage().pixel(0, 0) & 0xFFFFFFu, 0x7F7F7Fu);
        QCOMPARE(StateIndex, 1);  // no undo step for a background
        tools::ChooseBackground(w, std::nullopt);
        QCOMPARE(fixture::CanvasPixel(w, 10, 10), fixture::Checkerboard(10, 10));
    }

    void toleranceSliderStoresTheTolerance()
    {
        ::MW& w = Editing();
        // The signal is emitted directly, so the result does not depend on the slider's geometry.
        // The fraction is cut off, not rounded: 42.7 becomes 42.
        emit Find<CSliderH>(w, "CSliderH1")->ValueChanged(42.7);
        QCOMPARE(Tolerance, 42);
        QVERIFY(Find(w, "RPickerMin")->isHidden());
    }

    void recentsButtonShowsTheRecentFilesWindow()
    {
        ::MW& w = fixture::OpenWindow();
        int shown = 0;
        App().Recents.ShowWRecents = [&shown] { ++shown; };
        QTest::mouseClick(Find(w, "BBRecents"), Qt::LeftButton);
        // The callback refers to a local variable. It is removed before the check, since a failing
        // QCOMPARE leaves the function at once and would leave the callback behind.
        App().Recents.ShowWRecents = nullptr;
        QCOMPARE(shown, 1);
    }

    void dropOpensAcceptedExtensionsOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("jpg") << "photo.jpg" << true;
        // The extension is matched without regard to case.
        QTest::newRow("JPG") << "photo.JPG" << true;
        QTest::newRow("Jpg") << "photo.Jpg" << true;
        QTest::newRow("png") << "photo.png" << true;
        QTest::newRow("jpeg") << "photo.jpeg" << true;
        QTest::newRow("JPEG") << "photo.JPEG" << true;
        QTest::newRow("psd") << "photo.psd" << false;
        QTest::newRow("no extension") << "photo" << false;
    }
    void dropOpensAcceptedExtensionsOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        ::MW& w = fixture::OpenWindow();
        ModeCropping = false;  // the engine's reset keeps an earlier crop phase
        const QString path = dir_.filePath(name);
        // The content is PNG whatever the name says, so the outcome for each row hangs on the name
        // and not on the data.
        QVERIFY(fixture::Halves(200, 100, 0xFF0000, 0x0000FF).save(path, "PNG"));
        int recentsAdded = 0;
        App().Recents.AddRecent = [&recentsAdded](const QString&) { ++recentsAdded; };
        // Two files are dropped together to show which one is taken.
        fixture::Drop(w, {QUrl::fromLocalFile(path), QUrl::fromLocalFile(wide_)});
        // Removed before the checks because it holds a reference to a local variable.
        App().Recents.AddRecent = nullptr;
        QCOMPARE(ModeCropping, opens);
        QCOMPARE(recentsAdded, 0);
        QVERIFY(fixture::TakeMessages().isEmpty());
        // The scale tells the files apart: the dropped picture is 200 wide and gives 200 / 512 =
        // 0.390625, whereas the second would give 1000 / 512 = 1.953125.
        if (opens)
            QCOMPARE(CropScale, 200.0 / 512);  // the first item, not the second
    }

    void dropAsksBeforeDroppingUnsavedWork()
    {
        ::MW& w = Editing();
        QTest::mouseClick(Find(w, "BBInvert"), Qt::LeftButton);
        bool asked = false;
        // Answering false stands for a user who keeps the work, so the drop must be given up and
        // the edit remain as it was.
        App().ICanClose = [&asked] { asked = true; return false; };
        fixture::Drop(w, {QUrl::fromLocalFile(wide_)});
        App().ICanClose = nullptr;
        QVERIFY(asked);
        QVERIFY(!ModeCropping);
        QCOMPARE(StateIndex, 1);
    }

    void closingAsksTheUnsavedChangesQuestion()
    {
        // The window of the earlier cases is closed first, so that the next one opens with this
        // AppObject in place.
        fixture::CloseWindow();
        AppObject app([](QMenuBar* bar) { return &::MW::Create(bar); });
        bool quit = false;
        // The request to quit is recorded in a flag, so the case can tell a refused close from an
        // accepted one.
        app.RequestQuit = [&quit] { quit = true; };
        ::MW& w = Editing();
        QTest::mouseClick(Find(w, "BBInvert"), Qt::LeftButton);
        QString question;
        // The answer has to be arranged before close() is called, because close() does not return
        // until the dialog has been answered. The callback collects the label texts and then
        // clicks Cancel.
        auto answer = WhenModalAppears([&question](QWidget* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>())
                question += label->text();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == RiravBasic::StrCancel)
                    button->click();
        });
        // After Cancel the close is refused: the window stays visible, no quit is requested and
        // the edit is still there.
        QVERIFY(!w.close());
        QVERIFY(!question.isEmpty());
        QVERIFY(!quit);
        QVERIFY(w.isVisible());
        QCOMPARE(StateIndex, 1);

        // Don't Save quits without writing anything.
        answer = ClickWhenModalAppears(RiravBasic::StrNoSave);
        QVERIFY(w.close());
        QVERIFY(quit);
        // The changes count as dealt with although nothing was saved, so no second question
        // follows.
        QVERIFY(!App().SomeThingHasChanged);
        // The window goes before the local AppObject does, so it does not outlive the object it
        // was opened under.
        fixture::CloseWindow();
    }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
