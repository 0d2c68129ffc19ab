// The window as it opens: its controls, their places and their first states.
#include "support/MWFixture.h"

#include "controls/CSliderH.h"
#include "app/shell/MainWindowPort.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ProgressBarAdaptor.h"
#include "platform/widgets/RectangleSwatch.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

using fixture::Find;
using namespace OpenSaveSharePict;

// The tests read the window from outside: they find controls by name and compare geometry, colours
// and texts with figures worked out from the layout, beside the editing values held in
// OpenSaveSharePict. Most take the window from OpenWindow, which can be told an available height;
// opensNearTheTopOfTheScreen closes it and builds one directly, to see it where it first stands.
// The canvas is the reference for the layout: the left column and the bottom row are measured from
// its lower edge.
class TestWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }

    void startShowsOnlyTheCanvasAndTheLeftColumn()
    {
        ::MW& w = fixture::OpenWindow();
        QCOMPARE(Find(w, "MWContent")->size(), QSize(620, 650));
        // The canvas is centred across the content, (620 - 512) / 2 = 54, and its lower edge is at
        // 50 + 512 = 562.
        QCOMPARE(Find(w, "CCnvs")->geometry(), QRect(54, 50, 512, 512));
        // The names come in the order in which the controls were created, as
        // controlsAreCreatedInTheirOrderWithTheirHelpTags lists them.
        QCOMPARE(fixture::ShownControls(w),
                 QStringList({"CCnvs", "BBOpen", "LabelColor", "BBUpdate", "BBPrefs", "BBHelp",
                              "BBRecents", "BBAbout", "BBZazizIrud"}));
        // The column hangs from the canvas's lower edge: BBZazizIrud is at 562 - 20 = 542, and
        // each button above it is 36 pixels higher, up to 542 - 5 * 36 = 362.
        QCOMPARE(Find(w, "BBAbout")->y(), 362);
        QCOMPARE(Find(w, "BBRecents")->y(), 398);
        QCOMPARE(Find(w, "BBHelp")->y(), 434);
        QCOMPARE(Find(w, "BBPrefs")->y(), 470);
        QCOMPARE(Find(w, "BBUpdate")->y(), 506);
        QCOMPARE(Find(w, "BBZazizIrud")->pos(), QPoint(20, 542));
        // The colour read-out is shown from the start but has nothing to say yet.
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QString());
        // The checkerboard stands behind an empty canvas.
        for (QPoint p : {QPoint(0, 0), QPoint(17, 9), QPoint(300, 400), QPoint(511, 511)})
            QCOMPARE(fixture::CanvasPixel(w, p.x(), p.y()), fixture::Checkerboard(p.x(), p.y()));
    }

    // Built, the window stands 20 pixels below the top of the screen's
    // available area (the application centres it afterwards).
    void opensNearTheTopOfTheScreen()
    {
        // A window already open may have been moved, so it goes first and a new one shows its
        // starting place.
        fixture::CloseWindow();
        ::MW& w = ::MW::Instance();
        // Placed through what the application object sees of it.
        MainWindowPort& port = ::MW::Create(nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The port speaks of the content, which lies below the menu bar, so the bar's height is
        // added to the 20 pixels. Without a menu widget it counts as 0.
        const int menuBar = w.menuWidget() ? w.menuWidget()->sizeHint().height() : 0;
        QCOMPARE(port.ContentGeometry().top(), screen.top() + menuBar + 20);
        // MoveContentTo places the content itself: the menu bar's height does not enter into the
        // result.
        port.MoveContentTo(port.ContentGeometry().left(), screen.top() + 200);
        QCOMPARE(port.ContentGeometry().top(), screen.top() + 200);
    }

    void bottomRowIsCentredUnderTheCanvas()
    {
        ::MW& w = fixture::OpenWindow();
        // Ten pixels below the canvas's lower edge, 562 + 10.
        QCOMPARE(Find(w, "CSliderH1")->y(), 572);
        const QList<QWidget*> row = {Find(w, "RPickerMin"), Find(w, "RPicker"), Find(w, "RPickerMax"),
                                     Find(w, "LabelTolerance"), Find(w, "CSliderH1"), Find(w, "BBGo")};
        int widths = 0;
        for (QWidget* c : row)
            widths += c->width();
        // Six controls have five gaps of 5 pixels between them, hence the 25. The row as a whole
        // is centred in 620, so a change to one control's width shifts them all.
        QCOMPARE(row.first()->x(), (620 - (widths + 25)) / 2);
        for (int k = 1; k < row.size(); ++k)
            QCOMPARE(row[k]->x(), row[k - 1]->x() + row[k - 1]->width() + 5);
        // The others are centred on the slider's height and the half pixel is cut off: a control 5
        // pixels shorter than the slider stands at int(572 + 2.5) = 574.
        for (QWidget* c : row)
            if (c != Find(w, "CSliderH1"))
                QCOMPARE(c->y(), int(572 + (Find(w, "CSliderH1")->height() - c->height()) / 2.0));
        // The bar is centred from the read-out's design place; the read-out then
        // goes under the three swatches, at its design top.
        const int x = 20 + 94 + 5;
        // With x = 119 the sum is 119 + (620 - 119 - 380) / 2.0 = 179.5, cut to 179. The division
        // must be in floating point with the cut at the end.
        QCOMPARE(Find(w, "PBMask")->x(), int(x + (620 - x - 380) / 2.0));
        QCOMPARE(Find(w, "PBMask")->y(), Find(w, "BBGo")->y() + 32 + 5);
        // (70 - 94) / 2.0 is -12: the read-out is wider than what it is centred under, so it
        // starts 12 pixels to the left of RPickerMin.
        QCOMPARE(Find(w, "LabelColor")->x(), int(Find(w, "RPickerMin")->x() + (70 - 94) / 2.0));
        QCOMPARE(Find(w, "LabelColor")->y(), 615);
    }

    void canvasFollowsTheAvailableHeight_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("canvas");
        // The content takes the available height up to 650, and the canvas is a square of that
        // height less 138: 650 gives 512, 649 gives 511, 600 gives 462. Its left edge is (620 -
        // side) / 2, cut to a whole pixel: 79 for 462, and 54 for both 511 and 512. The rows at
        // 650 and 649 stand on either side of the limit.
        QTest::newRow("roomy") << 1000 << 650 << QRect(54, 50, 512, 512);
        QTest::newRow("exactly 650") << 650 << 650 << QRect(54, 50, 512, 512);
        QTest::newRow("649") << 649 << 649 << QRect(54, 50, 511, 511);
        QTest::newRow("600") << 600 << 600 << QRect(79, 50, 462, 462);
    }
    void canvasFollowsTheAvailableHeight()
    {
        QFETCH(int, available);
        QFETCH(int, height);
        QFETCH(QRect, canvas);
        ::MW& w = fixture::OpenWindow(available);
        QCOMPARE(Find(w, "MWContent")->height(), height);
        QCOMPARE(Find(w, "CCnvs")->geometry(), canvas);
        // The engine's own figure and the one the application asks of the window must both agree
        // with the canvas on screen.
        QCOMPARE(OpenSaveSharePict::CanvasSize, canvas.width());
        QCOMPARE(::MW::Create(nullptr).CanvasSize(), canvas.width());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. For
        // a height of 600 that is 50 + 462 = 512, which puts BBZazizIrud at 492, BBAbout at 312
        // and the slider at 522.
        const int bottom = canvas.bottom() + 1;
        QCOMPARE(Find(w, "BBZazizIrud")->y(), bottom - 20);
        QCOMPARE(Find(w, "BBAbout")->y(), bottom - 20 - 5 * 36);
        QCOMPARE(Find(w, "CSliderH1")->y(), bottom + 10);
        QCOMPARE(Find(w, "LabelColor")->y(), 615);
        // The height offered is kept as it came, not cut to 650: in the roomy row it is 1000 while
        // the content is 650 high.
        QCOMPARE(OpenSaveSharePict::MW().MWHeightMax, available);
        // The checkerboard behind the canvas has to be made again at the new size, or it would not
        // match a smaller canvas.
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->backdrop()->width(), canvas.width());
    }

    void editingDefaults()
    {
        ::MW& w = fixture::OpenWindow();
        // The mask drops the alpha byte, so only red, green and blue are compared.
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")->fillColor() & 0xFFFFFFu, 0x00FF00u);
        // Grey is the colour of the normal step; spaceTogglesTheFastStep sees it turn red for the
        // fast one.
        QCOMPARE(Find(w, "LabelSizeX")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu, 0xC0C0C0u);
        QCOMPARE(Find(w, "LabelSizeY")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu, 0xC0C0C0u);
        QCOMPARE(Find<QLabel>(w, "LabelSizeX")->text(), QStringLiteral("Dx=20 pixels"));
        QCOMPARE(Find<QLabel>(w, "LabelTolerance")->text(), QStringLiteral("Tolerance"));
        QCOMPARE(MirrorHeight, 128);
        QCOMPARE(MaskType, 1);
        QCOMPARE(MaskSmoothing, 1);
        QCOMPARE(Aperture, 95);
        QCOMPARE(CurrentRadius, 50);
        // A substitution colour, the green above, is there from the start, while the colour to
        // change is still undefined.
        QVERIFY(SubstitutionColorDefined);
        QVERIFY(!ColorToChangeDefined);
        QCOMPARE(Find<CSliderH>(w, "CSliderH1")->GetValue(), 5.0);
        QCOMPARE(Find<QTimer>(w, "TimerPicker")->interval(), 10);
        // The timer repeats every 10 milliseconds, so it goes on until something stops it;
        // theTimerStopsWhileNothingNeedsIt checks that this happens.
        QVERIFY(!Find<QTimer>(w, "TimerPicker")->isSingleShot());
        QVERIFY(!Find(w, "BBSaveAs")->isEnabled());
        QVERIFY(Find(w, "IndicatorsOverLay_A")->isHidden());
    }

    void controlsAreCreatedInTheirOrderWithTheirHelpTags()
    {
        ::MW& w = fixture::OpenWindow();
        QStringList names;
        // Qt keeps children in the order they were added, and raising or lowering a widget moves
        // it in that list. The comparison therefore also guards which sibling is drawn over which.
        // Children that are not widgets are left out.
        for (QObject* child : Find(w, "MWContent")->children())
            if (child->isWidgetType())
                names << child->objectName();
        const QStringList expected = {
            "CCnvs", "BBOpen", "BBPicker", "LabelColor", "RPicker", "CBgk", "BBShapeKind",
            "BBToolMode", "BBGo", "CSliderH1", "LabelTolerance", "RPickerMax", "RPickerMin",
            "PBMask", "BBWork", "LabelSizeX", "UDX", "UDY", "LabelSizeY", "BBUndo", "BBRedo",
            "BBHasChanged", "BBGetCrop", "BBBlur", "BBSharper", "BBInvert", "BBSaveAs", "BBUpdate",
            "BBPrefs", "BBHelp", "BBRecents", "BBVignette", "BBMirror", "RectColorToChange",
            "RectSubStitutionColor", "BBIndic", "BBAbout", "BBEraseMask", "BBZazizIrud",
            "IndicatorsOverLay_A", "OvalIntant", "OvalPerm"};
        QCOMPARE(names, expected);
        for (const QString& name : expected)
            QCOMPARE(Find(w, name)->objectName(), name);
        // The language routine puts the help tags on; none on the quick-help button.
        RiravBasic::SetLangage();
        QCOMPARE(Find(w, "BBOpen")->toolTip(), RiravMask::WindowTextOf(RiravMask::EditorWindow::MW, u"BBOpen",
                                                                RiravMask::TextProperty::HelpTag));
        // Two empty strings would pass the comparison above, so the text must also be there.
        QVERIFY(!Find(w, "BBOpen")->toolTip().isEmpty());
        QVERIFY(!Find(w, "CSliderH1")->toolTip().isEmpty());
        QVERIFY(Find(w, "BBZazizIrud")->toolTip().isEmpty());
    }

    void onlyTheSlidersCanvasTakesTheFocus()
    {
        ::MW& w = fixture::OpenWindow();
        // The search goes down through all levels, so the inner widgets of composite controls are
        // held to the rule too. With NoFocus neither a click nor the Tab key gives a control the
        // keyboard.
        for (QWidget* control : Find(w, "MWContent")->findChildren<QWidget*>()) {
            if (control == Find<CSliderH>(w, "CSliderH1")->Cnvs())
                continue;
            QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
        }
    }

    void spaceTogglesTheFastStep()
    {
        ::MW& w = fixture::OpenWindow();
        // The palette is read afresh at each call, so the same lambda serves before and after a
        // key press.
        const auto colour = [&w] {
            return Find(w, "LabelSizeX")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
        };
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(fixture::FastStepShown(w));
        QCOMPARE(colour(), 0xFF0000u);
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(!fixture::FastStepShown(w));
        QCOMPARE(colour(), 0xC0C0C0u);
        // The slider's canvas, the one control that takes the focus, passes them on.
        QWidget* slider = Find<CSliderH>(w, "CSliderH1")->Cnvs();
        // Sent to the slider's canvas and not to the window, the key must have the same effect as
        // above.
        QTest::keyClick(slider, Qt::Key_Space);
        QVERIFY(fixture::FastStepShown(w));
        QTest::keyClick(slider, Qt::Key_Space);
        QVERIFY(!fixture::FastStepShown(w));
        // Return outside the crop phase does nothing and is not handled.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar(13)));
        // The event is made by hand because its accepted flag is wanted afterwards, which keyClick
        // does not give back. A new event starts out accepted, so finding it not accepted shows
        // that the window turned it down.
        QApplication::sendEvent(&w, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!PictureInMemory);
    }

    void theTimerStopsWhileNothingNeedsIt()
    {
        ::MW& w = fixture::OpenWindow();
        // The stop comes while the event loop runs, so the test waits for it instead of looking
        // once.
        QTRY_VERIFY(!Find<QTimer>(w, "TimerPicker")->isActive());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
