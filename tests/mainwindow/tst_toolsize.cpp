// The tool's kind, shape and size: the size labels and arrows with their fast
// step, the shape button's cycle and the tool-kind menu of the selector.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "appstate/InterfacePictures.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"
#include "platform/widgets/UpDownArrows.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

using fixture::Find;
using OpenSaveSharePict::ModeEraser;
using OpenSaveSharePict::ModeShape;
using OpenSaveSharePict::ToolSizeX;
using OpenSaveSharePict::ToolSizeY;
using OpenSaveSharePict::WorkOn;
using OpenSaveSharePict::SubstitutionColorDefined;

namespace {

// Reads the palette role that QLabel draws its text with, without alpha, so that it compares with
// 0xRRGGBB values.
QRgb TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
}

void ClickHalf(platform::UpDownArrows* arrows, bool upper)
{
    // The click lands two pixels below the top edge or two above the last row, well inside the
    // half meant. With a height of 20 that is y = 2 or y = 17.
    const QPoint at(arrows->width() / 2, upper ? 2 : arrows->height() - 3);
    QTest::mouseClick(arrows, Qt::LeftButton, Qt::NoModifier, at);
}

// The menu the selector shows, chosen from by tag (or dismissed).
struct MenuChoice {
    // Texts and tags are filled in menu order, so equal positions belong to the same item. Nothing
    // empties the lists: a second menu read into the same object appends to them.
    QStringList texts, tags, withoutIcon;
    // Counts the menus asked for; 0 proves that none was opened.
    int shown = 0;
};

// The runner stays installed until another replaces it and writes to seen by reference, so seen
// must live as long as a menu can open. A tag that no item carries gives a null action, which
// stands for a dismissed menu.
void ChooseOnNextMenu(MenuChoice& seen, const QString& tag)
{
    platform::ContextMenu::SetRunner([&seen, tag](QMenu& menu, const QPoint&) -> QAction* {
        ++seen.shown;
        QAction* chosen = nullptr;
        for (QAction* item : menu.actions()) {
            seen.texts << item->text();
            seen.tags << platform::ContextMenu::Tag(*item);
            if (item->icon().isNull())
                seen.withoutIcon << item->text();
            // The loop goes on after a match, so the items behind the chosen one are recorded too.
            if (platform::ContextMenu::Tag(*item) == tag)
                chosen = item;
        }
        return chosen;
    });
}

} // namespace

// The tests drive the arrows, keys and buttons of the window and read the result from the tool
// variables, the labels and the canvas. Each one starts from a freshly opened 512 x 512 picture,
// with a tool of 20 x 20.
class TestToolSize : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    MW& Editing() { return tools::EditPicture(dir_, tools::ThreeReds()); }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase()
    {
        // The last runner refers to a local variable of a finished test. It is taken out before
        // the window closes, so nothing can call it any more.
        platform::ContextMenu::SetRunner({});
        fixture::CloseWindow();
    }

    void sizeLabelsAndTheFastStep()
    {
        MW& w = Editing();
        QCOMPARE(Find<QLabel>(w, "LabelSizeX")->text(), QStringLiteral("Dx=20 pixels"));
        QCOMPARE(Find<QLabel>(w, "LabelSizeY")->text(), QStringLiteral("Dy=20 pixels"));
        QCOMPARE(TextColour(Find<QLabel>(w, "LabelSizeX")), 0xC0C0C0u);
        // Space switches the fast step on, and the same key switches it off again further down.
        // Red label text is its visible sign.
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(fixture::FastStepShown(w));
        QCOMPARE(TextColour(Find<QLabel>(w, "LabelSizeX")), 0xFF0000u);
        QCOMPARE(TextColour(Find<QLabel>(w, "LabelSizeY")), 0xFF0000u);

        // A twentieth of 512 is 25.6, added or taken in real arithmetic.
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), true);
        // 20 + 25.6 = 45.6, cut to 45. The next click gives 45 - 25.6 = 19.4, cut to 19. A step
        // rounded to 25 beforehand would have led back to 20.
        QCOMPARE(ToolSizeX, 45);
        QCOMPARE(Find<QLabel>(w, "LabelSizeX")->text(), QStringLiteral("Dx=45 pixels"));
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), false);
        QCOMPARE(ToolSizeX, 19);
        QCOMPARE(ToolSizeY, 20);
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), false);
        // 19 - 25.6 is negative, so the size stops at its lower limit of 1.
        QCOMPARE(ToolSizeX, 1);

        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(!fixture::FastStepShown(w));
        QCOMPARE(TextColour(Find<QLabel>(w, "LabelSizeX")), 0xC0C0C0u);
        ClickHalf(Find<platform::UpDownArrows>(w, "UDY"), true);
        // With the fast step off, a click moves the size by one pixel.
        QCOMPARE(ToolSizeY, 21);
        QCOMPARE(Find<QLabel>(w, "LabelSizeY")->text(), QStringLiteral("Dy=21 pixels"));
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), false);
        // The lower limit holds for the single step too.
        QCOMPARE(ToolSizeX, 1);
    }

    void sizeStopsAtTheCanvas()
    {
        MW& w = Editing();
        QTest::keyClick(&w, Qt::Key_Space);
        // Set near the limit so that one fast step overshoots: 500 + 25.6 = 525.6, held at the
        // canvas height of 512.
        ToolSizeY = 500;
        ClickHalf(Find<platform::UpDownArrows>(w, "UDY"), true);
        QCOMPARE(ToolSizeY, 512);
        // Back to the single step, which must stop at the same limit and still be able to move
        // down from it.
        QTest::keyClick(&w, Qt::Key_Space);
        ClickHalf(Find<platform::UpDownArrows>(w, "UDY"), true);
        QCOMPARE(ToolSizeY, 512);
        ClickHalf(Find<platform::UpDownArrows>(w, "UDY"), false);
        QCOMPARE(ToolSizeY, 511);
    }

    // The widest texts, a tool as large as the canvas, stay inside the labels.
    void largestSizeFitsItsLabels()
    {
        MW& w = Editing();
        // The sizes start one short of the maximum, and a click on each arrow makes the last step.
        // That way the program itself writes the label texts that are measured.
        ToolSizeX = 511;
        ToolSizeY = 511;
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), true);
        ClickHalf(Find<platform::UpDownArrows>(w, "UDY"), true);
        for (const QLabel* label : {Find<QLabel>(w, "LabelSizeX"), Find<QLabel>(w, "LabelSizeY")}) {
            QVERIFY(label->text().contains(QLatin1String("512")));
            // The text is measured in the label's own font, so a change of font or of label width
            // is caught as well.
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
    }

    void sizeChangeDrawsTheOutlineInTheMiddle()
    {
        MW& w = Editing();
        // A rectangle has its corners drawn, which the pixels below rely on. An oval would leave
        // them empty.
        ModeShape = 2;
        ClickHalf(Find<platform::UpDownArrows>(w, "UDX"), true);  // 21 x 20, left int(256 - 10.5) = 245, top 246
        QCOMPARE(fixture::CanvasPixel(w, 245, 246), 0x7F7F7Fu);
        // The last column is 245 + 21 - 1 = 265 and the last row 246 + 20 - 1 = 265, so this is
        // the lower right corner.
        QCOMPARE(fixture::CanvasPixel(w, 265, 265), 0x7F7F7Fu);
        QCOMPARE(fixture::CanvasPixel(w, 255, 255), 0xFF0000u);
        // One column further right the picture shows again, which proves the width is 21 and not
        // 22. The red differs from the pixel inside because the picture's parts meet at 256.
        QCOMPARE(fixture::CanvasPixel(w, 266, 265), 0xF00000u);
    }

    void shapeButtonCycles()
    {
        MW& w = Editing();
        // The test above leaves the shape at 2, so 0 here shows that a newly opened picture starts
        // with the line shape again.
        QCOMPARE(ModeShape, 0);
        QTest::mouseClick(Find(w, "BBShapeKind"), Qt::LeftButton);
        QCOMPARE(ModeShape, 1);
        QCOMPARE(Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture(), XTools_ShapeOval_Icon32x32());
        QTest::mouseClick(Find(w, "BBShapeKind"), Qt::LeftButton);
        QCOMPARE(ModeShape, 2);
        QCOMPARE(Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture(), XTools_ShapeRectangle_Icon32x32());
        QTest::mouseClick(Find(w, "BBShapeKind"), Qt::LeftButton);
        QCOMPARE(ModeShape, 0);
        QCOMPARE(Find<platform::BevelButton>(w, "BBShapeKind")->iconPicture(), XTools_Line_Icon32x32());
    }

    void toolKindMenuOnAContextualClickOnly()
    {
        MW& w = Editing();
        MenuChoice seen;
        ChooseOnNextMenu(seen, QStringLiteral("erasemask"));
        // The runner would pick "erasemask" and turn the mode to 0 if a left press opened the
        // menu. Both checks below would then fail.
        tools::PressOn(Find(w, "BBToolMode"), 10, 10, Qt::LeftButton);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(ModeEraser, 1);

        tools::PressOn(Find(w, "BBToolMode"), 10, 10, Qt::RightButton);
        QCOMPARE(seen.shown, 1);
        // The lists are compared after the first menu only, since the later ones append to the
        // same object.
        QCOMPARE(seen.texts, (QStringList{RiravMask::StrModeErasePicture, RiravMask::StrModeEraseMask,
                                          RiravMask::StrModePainting}));
        QCOMPARE(seen.texts.first(), QStringLiteral("Erase picture Mode"));
        QCOMPARE(seen.tags, (QStringList{"erasepicture", "erasemask", "colorize"}));
        QCOMPARE(seen.withoutIcon, QStringList());
        // The tags stand for the modes: "erasemask" gives 0, "erasepicture" 1 and "colorize" 2.
        // The selector's backdrop changes along with the mode.
        QCOMPARE(ModeEraser, 0);
        QCOMPARE(Find<platform::Canvas>(w, "BBToolMode")->backdrop(), Tools_UnEraser_Icon());

        // The substitution colour is defined after a crop: paint is taken at once.
        QVERIFY(SubstitutionColorDefined);
        // A new runner replaces the earlier one, because the tag to choose is fixed when the
        // runner is made.
        ChooseOnNextMenu(seen, QStringLiteral("colorize"));
        tools::PressOn(Find(w, "BBToolMode"), 10, 10, Qt::RightButton);
        QCOMPARE(ModeEraser, 2);
        QCOMPARE(Find<platform::Canvas>(w, "BBToolMode")->backdrop(), IconColorize());
        QVERIFY(!WorkOn);

        ChooseOnNextMenu(seen, QStringLiteral("erasepicture"));
        tools::PressOn(Find(w, "BBToolMode"), 10, 10, Qt::RightButton);
        QCOMPARE(ModeEraser, 1);
        QCOMPARE(Find<platform::Canvas>(w, "BBToolMode")->backdrop(), Tools_Eraser_Icon());

        // A dismissed menu changes nothing.
        ChooseOnNextMenu(seen, QStringLiteral("none"));
        // No item has the tag "none", so the runner returns no action and the mode stays at 1.
        tools::PressOn(Find(w, "BBToolMode"), 10, 10, Qt::RightButton);
        QCOMPARE(ModeEraser, 1);
    }
};

QTEST_MAIN(TestToolSize)
#include "tst_toolsize.moc"
