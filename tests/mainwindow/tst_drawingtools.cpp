// The drawing tools on the canvas: the segment polyline, the oval and
// rectangle strokes, in their kinds, each edit one undo step; the permission
// light and the tools' echo.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QTest>
#include <QTimer>

using fixture::Find;
using OpenSaveSharePict::ModeEraser;
using OpenSaveSharePict::ModeShape;
using OpenSaveSharePict::WorkOn;
using OpenSaveSharePict::PickerOn;
using OpenSaveSharePict::TraitStart;
using OpenSaveSharePict::StateIndex;
using OpenSaveSharePict::CurrentMask;
using OpenSaveSharePict::CurrentPicture;
using OpenSaveSharePict::CroppedOriginal;

namespace {

// The colours have no alpha byte, so a pixel read straight from an image or a swatch is masked
// with 0xFFFFFF before it is compared with them.
constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x00FF00, kRed = 0xFF0000;

} // namespace

// The tool's settings are globals of the engine, not members of the window, so a case sets the
// kind and shape itself after opening its picture and relies on nothing an earlier case chose. The
// temporary directory and the started program are shared by the whole run.
class TestDrawingTools : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // A cropped picture with the tool on, of the given kind and shape.
    MW& ToolOn(int kind, int shape)
    {
        // Kind 0 paints the mask black, 1 paints it white and 2 paints the substitution colour
        // into the picture. Shape 0 is the segment polyline, 1 the oval, 2 the rectangle.
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        ModeEraser = kind;
        ModeShape = shape;
        // This button is a toggle: a second click switches the tool off again. The helper
        // therefore needs the tool to be off once the picture is open.
        QTest::mouseClick(Find(w, "BBWork"), Qt::LeftButton);
        return w;
    }

    // Press and release on one point, with no drag between. For the segment this sets a vertex;
    // for the oval and the rectangle it leaves no edit.
    static void Click(MW& w, int x, int y)
    {
        fixture::Press(w, x, y);
        fixture::Release(w, x, y);
    }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }

    void segmentErasesThePictureAlongItsPen()
    {
        MW& w = ToolOn(1, 0);
        QVERIFY(WorkOn);
        // The beeps are a running count, so the checks below compare against this starting value.
        const int beeps = tools::Beeps();
        Click(w, 100, 100);
        // The first point is a dot on the canvas only.
        QVERIFY(TraitStart);
        // A single vertex makes no undo step; the step comes with the second vertex, which
        // completes a segment.
        QCOMPARE(StateIndex, 0);
        QCOMPARE(tools::MaskPixel(100, 100), kBlack);
        QCOMPARE(fixture::CanvasPixel(w, 100, 100), kWhite);

        Click(w, 200, 100);
        QCOMPARE(StateIndex, 1);
        // Pen 28 hanging right and down from (86, 86) along to (186, 86).
        for (QPoint p : {QPoint(150, 110), QPoint(210, 100), QPoint(100, 100), QPoint(86, 86),
                         QPoint(213, 113)})
            QCOMPARE(tools::MaskPixel(p.x(), p.y()), kWhite);
        // The pen is centred on the vertices: 100 - 14 = 86 is its first row and column, 86 + 27 =
        // 113 its last row, and 186 + 27 = 213 its last column. So 85, 114 and 214 are the nearest
        // pixels that must stay untouched.
        for (QPoint p : {QPoint(150, 80), QPoint(150, 120), QPoint(80, 100), QPoint(85, 100),
                         QPoint(214, 100), QPoint(150, 114)})
            QCOMPARE(tools::MaskPixel(p.x(), p.y()), kBlack);
        QCOMPARE(tools::Beeps(), beeps);
        // The mirror dialog's copy has the working picture.
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());

        // The last vertex again: a beep, the polyline ends, nothing changes.
        const QImage before = CurrentMask->image();
        Click(w, 200, 100);
        QCOMPARE(tools::Beeps(), beeps + 1);
        QVERIFY(!TraitStart);
        // The click that ends the polyline adds no step, so the single undo below takes back the
        // segment itself.
        QCOMPARE(StateIndex, 1);
        QCOMPARE(CurrentMask->image(), before);

        // One undo step.
        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(StateIndex, 0);
        QCOMPARE(tools::MaskPixel(150, 100), kBlack);
    }

    void eachSegmentIsOneUndoStep()
    {
        MW& w = ToolOn(1, 0);
        Click(w, 100, 100);
        Click(w, 200, 100);
        Click(w, 200, 200);
        QCOMPARE(StateIndex, 2);
        // (190, 190) belongs to the second segment alone: the first one ends at row 113, while the
        // second covers columns 186 to 213 down to row 213. Undo must clear this pixel and leave
        // (150, 100) from the first segment.
        QCOMPARE(tools::MaskPixel(190, 190), kWhite);
        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(tools::MaskPixel(190, 190), kBlack);
        QCOMPARE(tools::MaskPixel(150, 100), kWhite);
    }

    void segmentPaintsTheSubstitutionColourIntoThePicture()
    {
        MW& w = ToolOn(2, 0);
        Click(w, 300, 300);
        Click(w, 300, 400);
        QCOMPARE(tools::PicturePixel(300, 350), kGreen);
        // Painting changes the picture and leaves the mask opaque. The pen covers columns 286 to
        // 313 here, so column 350 keeps the picture's own red.
        QCOMPARE(tools::MaskPixel(300, 350), kBlack);
        QCOMPARE(tools::PicturePixel(350, 350), 0xF00000u);
        QCOMPARE(CroppedOriginal->image().pixel(300, 350) & 0xFFFFFFu, kGreen);
    }

    void strokeStampsItsShapeAlongTheDrag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shape");
        QTest::newRow("oval erasing the picture") << 1 << 1;
        QTest::newRow("rectangle erasing the picture") << 1 << 2;
        QTest::newRow("rectangle painting") << 2 << 2;
    }
    void strokeStampsItsShapeAlongTheDrag()
    {
        QFETCH(int, kind);
        QFETCH(int, shape);
        MW& w = ToolOn(kind, shape);
        // Painting shows in the picture, erasing the picture shows as white in the mask. Kind 0
        // would need another test, since it turns the mask black.
        const auto changed = [kind](int x, int y) {
            return kind == 2 ? tools::PicturePixel(x, y) == kGreen : tools::MaskPixel(x, y) == kWhite;
        };
        // The press alone paints nothing; the drags do, and the release stores them.
        fixture::Press(w, 300, 300);
        QVERIFY(!changed(300, 300));
        // A drag event to the pressed point already counts as a drag and stamps there. The three
        // points are 20 apart, as wide as a stamp, so the boxes 290-309, 310-329 and 330-349 join
        // without a gap.
        fixture::DragTo(w, 300, 300);
        fixture::DragTo(w, 320, 300);
        fixture::DragTo(w, 340, 300);
        QVERIFY(changed(300, 300));
        // The pixels have changed by now, but the undo step waits for the release, so the whole
        // stroke is one step.
        QCOMPARE(StateIndex, 0);
        fixture::Release(w, 340, 300);
        QCOMPARE(StateIndex, 1);
        // The stroke is over: a press and release without a drag stores nothing.
        Click(w, 100, 100);
        QCOMPARE(StateIndex, 1);

        // Stamps of 20 x 20 centred on each drag point: boxes from 290 to 349.
        QVERIFY(changed(300, 300));
        QVERIFY(changed(349, 300));
        QVERIFY(!changed(350, 300));
        QVERIFY(!changed(289, 300));
        // Column 320 is the middle of the second stamp, where the oval reaches nearly its full
        // height, so row 292 is painted for both shapes; row 289 lies just above the box.
        QVERIFY(changed(320, 292));
        QVERIFY(!changed(320, 289));
        // A rectangle fills the box's corner; an oval does not.
        QCOMPARE(changed(290, 290), shape == 2);
    }

    void pressAndReleaseWithoutDragStoresNothing()
    {
        MW& w = ToolOn(1, 1);
        const QImage before = CurrentMask->image();
        Click(w, 300, 300);
        QCOMPARE(StateIndex, 0);
        QCOMPARE(CurrentMask->image(), before);
    }

    void leavingTheCanvasDoesNotEndTheStroke()
    {
        MW& w = ToolOn(0, 2);
        // Erase mask paints black: first make the area transparent.
        for (int y = 280; y < 320; ++y)
            for (int x = 0; x < 60; ++x)
                CurrentMask->image().setPixel(x, y, 0xFFFFFFFFu);
        fixture::Press(w, 30, 300);
        fixture::DragTo(w, 30, 300);
        fixture::DragTo(w, 10, 300);
        tools::Leave(Find(w, "CCnvs"));
        // A stamp centred on -40 would span -50 to -31, wholly off the canvas. Column 0 is
        // blackened by the stamp at 10, which covers 0 to 19.
        fixture::DragTo(w, -40, 300);
        fixture::Release(w, -40, 300);
        QCOMPARE(StateIndex, 1);
        QCOMPARE(tools::MaskPixel(0, 300), kBlack);
        QCOMPARE(tools::MaskPixel(39, 300), kBlack);
        QCOMPARE(tools::MaskPixel(45, 300), kWhite);
    }

    void permissionLightFollowsTheMaskUnderThePointer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRgb>("overOpaque");
        QTest::addColumn<QRgb>("overTransparent");
        // Green marks a place where the kind has something to change: erasing the mask needs a
        // transparent pixel, while erasing the picture and painting need an opaque one.
        QTest::newRow("erase mask") << 0 << kRed << kGreen;
        QTest::newRow("erase picture") << 1 << kGreen << kRed;
        QTest::newRow("paint") << 2 << kGreen << kRed;
    }
    void permissionLightFollowsTheMaskUnderThePointer()
    {
        QFETCH(int, kind);
        QFETCH(QRgb, overOpaque);
        QFETCH(QRgb, overTransparent);
        // The format must have an alpha channel, or the fully transparent pixels set below would
        // lose their alpha of 0.
        QImage picture = tools::ThreeReds().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                picture.setPixel(x, y, 0x00FF0000u);
        MW& w = tools::EditPicture(dir_, picture);
        ModeEraser = kind;
        fixture::Hover(w, 300, 300);
        QCOMPARE(Find<platform::OvalSwatch>(w, "OvalPerm")->fillColor() & 0xFFFFFFu, overOpaque);
        fixture::Hover(w, 50, 50);
        QCOMPARE(Find<platform::OvalSwatch>(w, "OvalPerm")->fillColor() & 0xFFFFFFu, overTransparent);
    }

    void paintLightIsRedOverTheSubstitutionColour()
    {
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        ModeEraser = 2;
        // The picture is 0xFF0000 at (100, 100), so painting this same colour there would change
        // nothing, although the pixel is opaque.
        Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")->setFillColor(0xFF0000);
        fixture::Hover(w, 100, 100);
        QCOMPARE(Find<platform::OvalSwatch>(w, "OvalPerm")->fillColor() & 0xFFFFFFu, kRed);
    }

    void echoColourFollowsKindAndBackground_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("checkerboard");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("echo");
        // Blue and the painted green expect their complements, 0xFFFFFF - 0x0000FF = 0xFFFF00 and
        // 0xFFFFFF - 0x00FF00 = 0xFF00FF. Grey expects 0x7F0000, the red part alone of its
        // complement 0x7F7F7F. The background value is ignored in the checkerboard rows.
        QTest::newRow("erase over the checkerboard") << 1 << true << QRgb(0) << QRgb(0x00FFFF);
        QTest::newRow("erase over grey") << 0 << false << QRgb(0x808080) << QRgb(0x7F0000);
        QTest::newRow("erase over blue") << 1 << false << QRgb(0x0000FF) << QRgb(0xFFFF00);
        QTest::newRow("paint green") << 2 << true << QRgb(0) << QRgb(0xFF00FF);
    }
    void echoColourFollowsKindAndBackground()
    {
        QFETCH(int, kind);
        QFETCH(bool, checkerboard);
        QFETCH(QRgb, background);
        QFETCH(QRgb, echo);
        MW& w = ToolOn(kind, 1);
        // An empty optional chooses the checkerboard.
        tools::ChooseBackground(w, checkerboard ? std::nullopt : std::optional<QRgb>(background));
        // The oval preview under the pointer, in the echo colour.
        tools::Enter(Find(w, "CCnvs"));
        fixture::Hover(w, 300, 300);
        QCOMPARE(fixture::CanvasPixel(w, 300, 300), echo);
        // The oval is 20 high and starts at row 290, so row 285 still shows the picture.
        QCOMPARE(fixture::CanvasPixel(w, 300, 285), 0xF00000u);
        // Screenshots are written on request, when the variable names a folder. The name holds the
        // kind alone, so the two rows of kind 1 write the same file and the later one stays.
        if (const QString folder = qEnvironmentVariable("TAMBLORIN_SHOTS"); !folder.isEmpty())
            w.grab().save(folder + QStringLiteral("/tool-kind%1.png").arg(kind));
    }

    void segmentPreviewIsADiscThenARubberBand()
    {
        MW& w = ToolOn(1, 0);
        tools::Enter(Find(w, "CCnvs"));
        fixture::Hover(w, 300, 300);
        // A disc of the pen (28) centred on the pointer.
        QCOMPARE(fixture::CanvasPixel(w, 300, 300), 0x00FFFFu);
        // The disc covers rows 286 to 313, so 287 is inside it and 284 is outside.
        QCOMPARE(fixture::CanvasPixel(w, 300, 287), 0x00FFFFu);
        QCOMPARE(fixture::CanvasPixel(w, 300, 284), 0xF00000u);
        Click(w, 300, 300);
        fixture::Hover(w, 400, 300);
        // Halfway between the vertex and the pointer, where a disc at the pointer alone would not
        // reach.
        QCOMPARE(fixture::CanvasPixel(w, 350, 300), 0x00FFFFu);
        QCOMPARE(fixture::CanvasPixel(w, 350, 330), 0xF00000u);
    }

    void contextualClickWithThePickerOffActsAsAPress()
    {
        MW& w = ToolOn(1, 0);
        tools::PressOn(Find(w, "CCnvs"), 100, 100, Qt::RightButton);
        // An open polyline shows that the right button set a first vertex, as the left one does.
        QVERIFY(TraitStart);
    }

    void workButtonEndsThePickerAndAbandonsTheSegment()
    {
        MW& w = ToolOn(1, 0);
        Click(w, 100, 100);
        QVERIFY(TraitStart);
        QTest::mouseClick(Find(w, "BBWork"), Qt::LeftButton);
        QVERIFY(!WorkOn);
        QVERIFY(!TraitStart);
        // The dot is wiped at once.
        QCOMPARE(fixture::CanvasPixel(w, 100, 100), 0xFF0000u);
        // The tool and the picker exclude each other: switching the tool on must switch the picker
        // off.
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        QVERIFY(PickerOn);
        QTest::mouseClick(Find(w, "BBWork"), Qt::LeftButton);
        QVERIFY(WorkOn);
        QVERIFY(!PickerOn);
        tools::Enter(Find(w, "CCnvs"));
        QVERIFY(tools::OverlayFollowsPointer(w, 200, 200));
        // The timer keeps running with the picker off, because the tool is on.
        QVERIFY(Find<QTimer>(w, "TimerPicker")->isActive());
    }
};

QTEST_MAIN(TestDrawingTools)
#include "tst_drawingtools.moc"
