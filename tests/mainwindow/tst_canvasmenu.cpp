// The canvas's contextual menu while the picker is on: the pick it makes, the
// items of each tool kind, and what each item does to the picture and the mask,
// each as one undo step.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "appstate/AppShared.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using fixture::Find;
using namespace OpenSaveSharePict;

namespace {

// The picture: two halves and a small square of a third colour in the right half.
constexpr QRgb kLeft = 0x2060A0, kRight = 0xC04020, kSquare = 0x10E010;
// Covers x 300 to 339 and y 100 to 139. QRect's right() and bottom() are the last pixels inside,
// hence the <= in the loops of TestPicture.
constexpr QRect kSquareRect(300, 100, 40, 40);
// The two values of the mask: where it is white the canvas shows the checkerboard, where it is
// black the picture.
constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr QRgb kSubstitution = 0x00FF00;  // the window's default

QImage TestPicture()
{
    QImage image = fixture::Halves(512, 512, kLeft, kRight);
    for (int y = kSquareRect.top(); y <= kSquareRect.bottom(); ++y)
        for (int x = kSquareRect.left(); x <= kSquareRect.right(); ++x)
            image.setPixel(x, y, kSquare | 0xFF000000u);
    return image;
}

// Reads the engine's current picture afresh at each call and drops the alpha byte, so the result
// compares directly with the colour constants.
QRgb PictPixel(int x, int y)
{
    return CurrentPicture->image().pixel(x, y) & 0xFFFFFFu;
}

// A swatch's colour as RGB.
QRgb Fill(const platform::RectangleSwatch* swatch)
{
    return swatch->fillColor() & 0xFFFFFFu;
}

QRgb MaskPixel(int x, int y)
{
    return CurrentMask->image().pixel(x, y) & 0xFFFFFFu;
}

// One item of a menu as the user sees it.
struct Item {
    // Values copied out of the QAction, so a test can compare them once the menu is gone.
    QString text;
    QString tag;
    bool hasIcon;
};

// A contextual click on the canvas; the menu, when one is shown, is recorded and
// the item with the tag `choose` taken (none: dismissed).
struct ContextClick {
    QList<Item> shown;
    bool menuShown = false;

    // All the work is done in the constructor: when it returns, the menu has been shown, recorded
    // and answered. The window type is written ::MW because the using directive for
    // OpenSaveSharePict also brings in a function called MW.
    ContextClick(::MW& w, QPoint at, const QString& choose = QString())
    {
        // Stands in for the menu's own display, so nothing waits for a user. It records every item
        // and returns the one whose tag equals `choose`, or null, which counts as a dismissal.
        // With an empty `choose` nothing is taken, even if an item had an empty tag.
        platform::ContextMenu::SetRunner([this, choose](QMenu& menu, const QPoint&) -> QAction* {
            menuShown = true;
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                shown << Item{action->text(), platform::ContextMenu::Tag(*action), !action->icon().isNull()};
                if (!choose.isEmpty() && platform::ContextMenu::Tag(*action) == choose)
                    chosen = action;
            }
            return chosen;
        });
        QWidget* canvas = Find<platform::Canvas>(w, "CCnvs");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(canvas->mapToGlobal(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(canvas->mapToGlobal(at)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &release);
        // The runner holds `this`, so it is removed before the object can go out of scope; many
        // tests use ContextClick as a temporary.
        platform::ContextMenu::SetRunner(nullptr);
    }

    QStringList tags() const
    {
        QStringList list;
        for (const Item& item : shown)
            list << item.tag;
        return list;
    }
};

// What an action must leave: one more undo state, the work marked as changed,
// and an undo that gives back the picture and mask of before.
struct UndoCheck {
    // These initialisers take the snapshot when the object is created. Create it after the test's
    // own preparation and just before the action, or the preparation counts as part of the step.
    // copy() detaches the images from those the engine goes on editing.
    int state = StateIndex;
    QImage picture = CurrentPicture->image().copy();
    QImage mask = CurrentMask->image().copy();

    // Call it last in a test: it clicks the undo button, so the result of the action is gone
    // afterwards. With state 3 before the action, it expects 4 after it and 3 again after the
    // undo. A failed check returns from this function only, not from the test that called it.
    void verifyOneStepThatUndoes(::MW& w) const
    {
        QCOMPARE(StateIndex, state + 1);
        QVERIFY(App().SomeThingHasChanged);
        QVERIFY(!Find(w, "BBUndo")->isHidden());
        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(StateIndex, state);
        QCOMPARE(CurrentPicture->image(), picture);
        QCOMPARE(CurrentMask->image(), mask);
    }
};

} // namespace

// Each test starts from a new window through Picking(), sets the engine's shared variables (tool
// kind, shape, size, colour to change) directly, then makes one contextual click and checks
// pixels. The shared variables belong to the engine and not to the window, so a test sets those
// its result depends on after calling Picking().
class TestCanvasMenu : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Path of the picture, written once in initTestCase and opened again by each Picking().
    QString picture_;

    // A validated crop of the test picture with the picker on.
    ::MW& Picking(int toolKind = 1)
    {
        ::MW& w = fixture::OpenWindow();
        fixture::OpenForCrop(w, picture_);
        QTest::keyClick(&w, Qt::Key_Return);
        fixture::TakeMessages();
        // Tool kind 0 erases the mask, 1 erases the picture, 2 paints. It is set before the picker
        // is switched on.
        ModeEraser = toolKind;
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        // Only warns, since a helper that returns a window cannot use QVERIFY; the test then fails
        // on its own checks.
        if (!PickerOn)
            qWarning("the picker button did not switch the picker on");
        return w;
    }

private slots:
    void initTestCase()
    {
        fixture::StartProgram(dir_);
        picture_ = fixture::WritePicture(dir_, QStringLiteral("halves.png"), TestPicture());
    }
    // Closes the window while the application object and the temporary folder still exist; both
    // outlive this call.
    void cleanupTestCase() { fixture::CloseWindow(); }
    void cleanup()
    {
        // Runs after every test and every data row, also after a failed one, so neither the
        // changed mark nor a menu runner passes to the next.
        App().SomeThingHasChanged = false;
        platform::ContextMenu::SetRunner(nullptr);
    }

    void theCropKeepsThePicture()
    {
        Picking();
        // The picture has the canvas's size, so the same coordinates serve for both. One point is
        // read in each colour: (320, 120) lies in the square, and the mask starts black, with
        // nothing erased.
        QCOMPARE(PictPixel(10, 10), kLeft);
        QCOMPARE(PictPixel(400, 400), kRight);
        QCOMPARE(PictPixel(320, 120), kSquare);
        QCOMPARE(MaskPixel(10, 10), kBlack);
    }

    void itemsFollowTheToolKind_data()
    {
        QTest::addColumn<int>("toolKind");
        QTest::addColumn<bool>("colorToChange");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("texts");
        // The erase rows define a colour to change as well, which shows that it adds items only
        // for the paint kind.
        QTest::newRow("erase mask") << 0 << true << QStringList{"erase"}
                                    << QStringList{"Clear the the mask inside of the tool"};
        QTest::newRow("erase picture")
            << 1 << true << QStringList{"erase", "floodfill"}
            << QStringList{"Clear the image inside of the tool", "Click to erase the image with the local color"};
        QTest::newRow("paint") << 2 << false << QStringList{"fillcolorize", "colorize"}
                               << QStringList{"Click to apply the substitution color to the local color",
                                              "Click to apply the substitution color within the tool"};
        QTest::newRow("paint with a colour to change")
            << 2 << true << QStringList{"fillcolorize", "colorize", "changecolor", "changecolorall"}
            << QStringList{"Click to apply the substitution color to the local color",
                           "Click to apply the substitution color within the tool",
                           "Click to change the 'color choosen' by the 'substitution color' inside of the tool",
                           "Click to change the 'color choosen' color by the 'substitution color' in the entire image"};
    }
    void itemsFollowTheToolKind()
    {
        QFETCH(int, toolKind);
        QFETCH(bool, colorToChange);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, texts);
        ::MW& w = Picking(toolKind);
        ColorToChangeDefined = colorToChange;
        const ContextClick click(w, {100, 100});
        // Comes before the loop for a reason: a mismatch ends the test here, so shown[k] cannot
        // run past the recorded items.
        QCOMPARE(click.tags(), tags);
        for (int k = 0; k < texts.size(); ++k) {
            QCOMPARE(click.shown[k].text, texts[k]);
            QVERIFY(click.shown[k].hasIcon);
        }
    }

    void itemsSpeakTheCurrentLanguage()
    {
        ::MW& w = Picking(1);
        RiravBasic::Langage = 2;
        RiravBasic::SetLangage();
        const ContextClick click(w, {100, 100});
        // English is restored before the comparison, because a failed QCOMPARE leaves the test at
        // once and the later tests expect English texts.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        QCOMPARE(click.shown.value(0).text, QStringLiteral("Löscht das Bild im Inneren der Werkzeug"));
    }

    void withThePickerOffNothingHappens()
    {
        ::MW& w = Picking();
        // The flag is cleared directly, without the button. The swatch colour and the position (7,
        // 8) are markers: a pick would replace them with the colour under the pointer and (100,
        // 100).
        PickerOn = false;
        fixture::EngineView().SetRPickerColor(0x123456);
        fixture::EngineView().XDown = 7;
        fixture::EngineView().YDown = 8;
        const ContextClick click(w, {100, 100});
        QVERIFY(!click.menuShown);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), QRgb(0x123456));
        QCOMPARE(QPoint(fixture::EngineView().XDown, fixture::EngineView().YDown), QPoint(7, 8));
        QVERIFY(!ColorsToMaskInited);
    }

    void aDismissedMenuKeepsThePick()
    {
        ::MW& w = Picking();
        const int state = StateIndex;
        // A pending choice in the picture is the plain click's, not this one's.
        WaitingForColorToChange = true;
        // A marker grey that is not in the picture: if the contextual click answered the pending
        // choice, the swatch would turn to kLeft.
        Find<platform::RectangleSwatch>(w, "RectColorToChange")->setFillColor(0x7F7F7F);
        const ContextClick click(w, {100, 200});
        // Reset before the checks, so a failure cannot leave the choice pending for the next test.
        WaitingForColorToChange = false;
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectColorToChange")), QRgb(0x7F7F7F));
        QVERIFY(click.menuShown);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), kLeft);
        // The channels of kLeft in decimal: 0x20, 0x60 and 0xA0.
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("32,96,160"));
        // Tolerance 5: 12 either side of each channel.
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPickerMin")), QRgb(0x145494));
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPickerMax")), QRgb(0x2C6CAC));
        QVERIFY(!Find(w, "RPickerMin")->isHidden());
        QVERIFY(!Find(w, "RPicker")->isHidden());
        QVERIFY(ColorsToMaskInited);
        QCOMPARE(QPoint(fixture::EngineView().XDown, fixture::EngineView().YDown), QPoint(100, 200));
        // Nothing stored, and the picker stays on for the next click.
        QCOMPARE(StateIndex, state);
        QVERIFY(!App().SomeThingHasChanged);
        QVERIFY(PickerOn);
    }

    void thePickReadsTheDisplayedComposite()
    {
        ::MW& w = Picking();
        // A transparent pixel shows the checkerboard, which is what gets picked.
        CurrentMask->image().setPixel(30, 40, 0xFFFFFFFFu);
        // The mask was changed directly in its image, so the edit is committed before the click
        // reads the canvas.
        OpenSaveSharePict::CommitEdit();
        const ContextClick click(w, {30, 40});
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), fixture::Checkerboard(30, 40));
    }

    void eraseInsideTheTool_data()
    {
        QTest::addColumn<int>("toolKind");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QRgb>("before");
        QTest::addColumn<QRgb>("after");
        // Shapes are 0 segment, 1 oval, 2 rectangle. Both tool kinds write to the mask, in
        // opposite directions: erasing the mask turns white to black, erasing the picture turns
        // black to white. The mask starts filled with the opposite value, so each pixel reached
        // shows a change.
        for (int shape : {0, 1, 2}) {
            const QByteArray name = QByteArray::number(shape);
            QTest::newRow("erase mask, shape " + name) << 0 << shape << kWhite << kBlack;
            QTest::newRow("erase picture, shape " + name) << 1 << shape << kBlack << kWhite;
        }
    }
    void eraseInsideTheTool()
    {
        QFETCH(int, toolKind);
        QFETCH(int, shape);
        QFETCH(QRgb, before);
        QFETCH(QRgb, after);
        ::MW& w = Picking(toolKind);
        CurrentMask->image().fill(before | 0xFF000000u);
        OpenSaveSharePict::CommitEdit();
        ModeShape = shape;
        ToolSizeX = 20;
        ToolSizeY = 10;
        // Taken after the fill is committed; otherwise the undo would be compared with the mask
        // from before the fill.
        const UndoCheck undo;
        ContextClick(w, {100, 200}, QStringLiteral("erase"));
        // The box is 90..109 by 195..204.
        QCOMPARE(MaskPixel(100, 200), after);
        // Columns 90 and 109 are the first and last of the box, and 89 and 110 the nearest
        // outside. An oval also reaches both end columns at the middle row, so these checks hold
        // for every shape.
        QCOMPARE(MaskPixel(90, 200), after);
        QCOMPARE(MaskPixel(109, 200), after);
        QCOMPARE(MaskPixel(100, 197), after);
        QCOMPARE(MaskPixel(100, 203), after);
        QCOMPARE(MaskPixel(89, 200), before);
        QCOMPARE(MaskPixel(110, 200), before);
        QCOMPARE(MaskPixel(100, 194), before);
        QCOMPARE(MaskPixel(100, 205), before);
        // The corners only for the rectangle; the segment erases an oval.
        QCOMPARE(MaskPixel(90, 195), shape == 2 ? after : before);
        QCOMPARE(MaskPixel(109, 204), shape == 2 ? after : before);
        // Even erasing the picture leaves its pixels alone; only the mask hides them.
        QCOMPARE(CurrentPicture->image(), undo.picture);
        QVERIFY(PickerOn);
        // The canvas shows the edit.
        const QRgb shown = fixture::CanvasPixel(w, 100, 200);
        // Column 100 is in the left half, so a pixel whose mask has been cleared shows kLeft
        // again.
        QCOMPARE(shown, after == kWhite ? fixture::Checkerboard(100, 200) : kLeft);
        undo.verifyOneStepThatUndoes(w);
    }

    void eraseAtTheEdgeIsClipped()
    {
        ::MW& w = Picking(1);
        ModeShape = 2;
        ContextClick(w, {2, 511}, QStringLiteral("erase"));
        // A box 20 wide centred on column 2 would run from -8 to 11, so columns 0 to 11 are erased
        // and 12 is not. Centred on row 511 it starts at 501, which leaves row 500 black.
        QCOMPARE(MaskPixel(0, 511), kWhite);
        QCOMPARE(MaskPixel(11, 511), kWhite);
        QCOMPARE(MaskPixel(12, 511), kBlack);
        QCOMPARE(MaskPixel(0, 500), kBlack);
    }

    void floodFillUsesTheColourJustClicked()
    {
        ::MW& w = Picking(1);
        // An earlier reference colour, from a dismissed menu on the right half.
        ContextClick(w, {400, 400});
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), kRight);
        const UndoCheck undo;
        ContextClick(w, {100, 100}, QStringLiteral("floodfill"));
        // The left half, columns 0 to 255, is filled up to its far corner. Had the fill kept the
        // reference colour of the first click, the right half would be white instead.
        QCOMPARE(MaskPixel(0, 0), kWhite);
        QCOMPARE(MaskPixel(255, 511), kWhite);
        QCOMPARE(MaskPixel(256, 0), kBlack);
        QCOMPARE(MaskPixel(400, 400), kBlack);
        QCOMPARE(CurrentPicture->image(), undo.picture);
        QVERIFY(PickerOn);
        undo.verifyOneStepThatUndoes(w);
    }

    void colourFillPaintsTheConnectedRegion()
    {
        ::MW& w = Picking(2);
        const UndoCheck undo;
        ContextClick(w, {400, 400}, QStringLiteral("fillcolorize"));
        // The region is the right half without the square: it begins at column 256 and surrounds
        // the square, so (299, 120), just left of it, is painted while (320, 120) inside keeps its
        // colour.
        QCOMPARE(PictPixel(256, 0), kSubstitution);
        QCOMPARE(PictPixel(511, 511), kSubstitution);
        QCOMPARE(PictPixel(299, 120), kSubstitution);
        QCOMPARE(PictPixel(320, 120), kSquare);
        QCOMPARE(PictPixel(255, 0), kLeft);
        QCOMPARE(CurrentMask->image(), undo.mask);
        // The mirror dialog starts from the filled picture.
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
        QVERIFY(PickerOn);
        undo.verifyOneStepThatUndoes(w);
    }

    void colorizePaintsTheToolShape_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("segment") << 0;
        QTest::newRow("rectangle") << 2;
    }
    void colorizePaintsTheToolShape()
    {
        QFETCH(int, shape);
        ::MW& w = Picking(2);
        ModeShape = shape;
        ToolSizeX = ToolSizeY = 20;
        const UndoCheck undo;
        ContextClick(w, {250, 100}, QStringLiteral("colorize"));
        // Across both halves: every pixel of the shape, whatever its colour.
        QCOMPARE(PictPixel(250, 100), kSubstitution);
        QCOMPARE(PictPixel(258, 100), kSubstitution);
        QCOMPARE(PictPixel(250, 91), kSubstitution);
        QCOMPARE(PictPixel(239, 100), kLeft);
        QCOMPARE(PictPixel(250, 80), kLeft);
        QCOMPARE(PictPixel(241, 91), shape == 2 ? kSubstitution : kLeft);
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
        QVERIFY(PickerOn);
        undo.verifyOneStepThatUndoes(w);
    }

    void changeColourInsideTheTool()
    {
        ::MW& w = Picking(2);
        // The menu offers the two change items only when a colour to change is defined; without
        // this the tag would not be found and the click would count as dismissed.
        ColorToChangeDefined = true;
        Find<platform::RectangleSwatch>(w, "RectColorToChange")->setFillColor(kRight);
        ModeShape = 2;
        ToolSizeX = ToolSizeY = 20;
        const UndoCheck undo;
        // Clicked on the left half: the range is that of the colour to change.
        ContextClick(w, {256, 100}, QStringLiteral("changecolor"));
        QCOMPARE(PictPixel(256, 100), kSubstitution);
        // The engine's tool box runs from centre - 10 to centre + 10.
        QCOMPARE(PictPixel(266, 110), kSubstitution);
        // Inside the box, 246 to 266 by 90 to 110, but of the left colour, so it must stay. Column
        // 267 and row 111 have the right colour and stay because they are just outside.
        QCOMPARE(PictPixel(255, 100), kLeft);
        QCOMPARE(PictPixel(246, 90), kLeft);
        QCOMPARE(PictPixel(267, 100), kRight);
        QCOMPARE(PictPixel(260, 111), kRight);
        // The picker is off and shows the colour to change.
        QVERIFY(!PickerOn);
        QVERIFY(!Find<QTimer>(w, "TimerPicker")->isActive());
        // The pointer has to be over the canvas first, so that the missing overlay proves the
        // picker is off and not that the pointer is elsewhere.
        tools::Enter(Find(w, "CCnvs"));
        QVERIFY(!tools::OverlayFollowsPointer(w, 256, 100));
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), kRight);
        QVERIFY(!Find(w, "RPicker")->isHidden());
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
        undo.verifyOneStepThatUndoes(w);
    }

    void changeColourEverywhereIgnoresTheTool()
    {
        ::MW& w = Picking(2);
        ColorToChangeDefined = true;
        Find<platform::RectangleSwatch>(w, "RectColorToChange")->setFillColor(kRight);
        // A small oval clicked at (10, 10), far from the right half: any pixel changed there
        // cannot come from the tool's own area.
        ModeShape = 1;
        ToolSizeX = ToolSizeY = 4;
        const platform::PictureRef shapePicture = Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture();
        const UndoCheck undo;
        ContextClick(w, {10, 10}, QStringLiteral("changecolorall"));
        // The four corners of the right half and a point within it.
        for (QPoint p : {QPoint(256, 0), QPoint(511, 0), QPoint(511, 511), QPoint(256, 511), QPoint(400, 300)})
            QCOMPARE(PictPixel(p.x(), p.y()), kSubstitution);
        QCOMPARE(PictPixel(320, 120), kSquare);
        QCOMPARE(PictPixel(0, 0), kLeft);
        QCOMPARE(PictPixel(255, 511), kLeft);
        // The action covers the whole image without leaving another shape selected, neither in the
        // variable nor on the button's icon.
        QCOMPARE(ModeShape, 1);
        QCOMPARE(Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture(), shapePicture);
        QVERIFY(!PickerOn);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), kRight);
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
        undo.verifyOneStepThatUndoes(w);
    }

    void anUnknownTagDoesNothing()
    {
        ::MW& w = Picking(1);
        const int state = StateIndex;
        QAction item(QStringLiteral("other"));
        // Differs from the known tag "erase" only in its capital letter, so tags must match
        // exactly. The handler is called directly because the menu itself would not offer such an
        // item.
        item.setData(QStringLiteral("Erase"));
        Find<platform::Canvas>(w, "CCnvs")->ContextualMenuAction(*Find<platform::Canvas>(w, "CCnvs"), item);
        QCOMPARE(StateIndex, state);
        QCOMPARE(MaskPixel(fixture::EngineView().XDown, fixture::EngineView().YDown), kBlack);
        QVERIFY(!App().SomeThingHasChanged);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCanvasMenu)
#include "tst_canvasmenu.moc"
