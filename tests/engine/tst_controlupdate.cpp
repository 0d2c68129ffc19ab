// The control states of the main window and the tool-size preview.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include "appstate/AppShared.h"

#include <QTest>

using namespace OpenSaveSharePict;

// Makes the two engine types usable as columns of a data table, for addColumn and QFETCH. The
// macro has to stand at global scope, hence the full names.
Q_DECLARE_METATYPE(OpenSaveSharePict::Control)
Q_DECLARE_METATYPE(OpenSaveSharePict::ControlState)

class TestControlUpdate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void table_data();
    void table();
    void undoButtonShown_data();
    void undoButtonShown();
    void flags();
    void noPictureRedrawsWindow();
    void toolSizePreview_data();
    void toolSizePreview();

private:
    QTemporaryDir temp_;
    FakeMainWindow mw_;
};

void TestControlUpdate::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    // The tests that call UpdateMW or ShowToolSize read their effect on mw_ or in the engine's
    // globals; ComputeControlStates is checked by the value it returns.
    StartUp(&mw_);
}

// The order matters: table() takes every phase from Editing on as having a picture in memory, so a
// new phase without one must come before it.
enum Phase { NoPicture, Cropping, Editing, EditingPicked, EditingChanged };

void TestControlUpdate::table_data()
{
    using enum Setting;
    using C = Control;
    QTest::addColumn<int>("phase");
    QTest::addColumn<Control>("control");
    QTest::addColumn<ControlState>("state");

    // The first value of a state is the visibility. Leave means that the window must not touch
    // that property, which is a different result from switching it off.
    const ControlState onOn{On, On}, offOff{Off, Off}, shown{On, Leave}, hidden{Off, Leave}, leave{};
    // For these controls both values of the state are set, while those of the next list are only
    // shown or hidden.
    const QList<C> tools{C::BBPicker, C::BBToolMode, C::BBShapeKind, C::BBWork, C::UDX, C::UDY,
                         C::BBGo, C::BBBlur, C::BBInvert, C::BBSharper};
    const QList<C> shownOnly{C::BBVignette, C::BBMirror, C::LabelSizeX, C::LabelSizeY, C::BBIndic,
                             C::BBEraseMask, C::OvalIntant, C::OvalPerm, C::RectColorToChange,
                             C::RectSubStitutionColor, C::LabelTolerance, C::CSliderH1};
    const QList<C> swatches{C::RPickerMin, C::RPicker, C::RPickerMax};
    const auto add = [](const char* phaseName, int phase, C c, ControlState s) {
        // The control's number is part of the row name, which keeps the rows of a phase apart.
        QTest::addRow("%s %d", phaseName, int(c)) << phase << c << s;
    };
    // Without a picture and while cropping the controls are in the same state, with one exception:
    // the crop button is available only while cropping.
    for (auto [name, phase] : {std::pair{"no picture", int(NoPicture)}, std::pair{"crop", int(Cropping)}}) {
        for (C c : tools) add(name, phase, c, offOff);
        for (C c : shownOnly + swatches) add(name, phase, c, hidden);
        for (C c : {C::BBUndo, C::BBRedo, C::CBgk}) add(name, phase, c, offOff);
        add(name, phase, C::BBSaveAs, hidden);
        add(name, phase, C::BBHasChanged, hidden);
        add(name, phase, C::BBGetCrop, phase == Cropping ? onOn : offOff);
    }
    for (C c : tools) add("editing", Editing, c, onOn);
    for (C c : shownOnly) add("editing", Editing, c, shown);
    for (C c : swatches) add("editing", Editing, c, hidden);
    // The range swatches stay hidden during editing until a colour has been picked.
    for (C c : swatches) add("picked", EditingPicked, c, shown);
    add("editing", Editing, C::BBSaveAs, {On, On, ButtonIcon::IconeSaveAs});
    add("editing", Editing, C::BBHasChanged, {On, Leave, ButtonIcon::IconeUntouch20x20});
    add("changed", EditingChanged, C::BBHasChanged, {On, Leave, ButtonIcon::IconeTouch20x20});
    // table() sets StateIndex to 1, at which undo appears only if something has changed.
    add("editing", Editing, C::BBUndo, hidden);
    add("changed", EditingChanged, C::BBUndo, shown);
    // A default state: during editing the redo button and CBgk are not decided here and keep what
    // they had.
    add("editing", Editing, C::BBRedo, leave);
    add("editing", Editing, C::CBgk, leave);
    add("editing", Editing, C::BBGetCrop, offOff);
}

void TestControlUpdate::table()
{
    QFETCH(int, phase);
    QFETCH(Control, control);
    QFETCH(ControlState, state);
    // Each row sets all five globals, so that its result does not depend on the row run before it.
    PictureInMemory = phase >= Editing;
    ModeCropping = phase == Cropping;
    ColorsToMaskInited = phase == EditingPicked;
    App().SomeThingHasChanged = phase == EditingChanged;
    StateIndex = 1;
    QCOMPARE(ComputeControlStates()[control], state);
}

void TestControlUpdate::undoButtonShown_data()
{
    QTest::addColumn<int>("stateIndex");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("shown");
    // Undo is shown when there are unsaved changes or when the index is above 1. An index of 1
    // without changes hides it, while 0 and even -1 show it once something has changed.
    QTest::newRow("1, saved") << 1 << false << false;
    QTest::newRow("2, saved") << 2 << false << true;
    QTest::newRow("0, changed") << 0 << true << true;
    QTest::newRow("-1, changed") << -1 << true << true;
}

void TestControlUpdate::undoButtonShown()
{
    QFETCH(int, stateIndex);
    QFETCH(bool, changed);
    QFETCH(bool, shown);
    PictureInMemory = true;
    ModeCropping = false;
    StateIndex = stateIndex;
    App().SomeThingHasChanged = changed;
    QCOMPARE(ComputeControlStates()[Control::BBUndo].visible, SettingOf(shown));
}

void TestControlUpdate::flags()
{
    PictureInMemory = true;
    // The two flags start out different, so that the first update has to bring them to the same
    // value. Both must be true with a picture and false without one.
    SubstitutionColorDefined = false;
    ColorToChangeDefined = true;
    UpdateMW();
    QVERIFY(SubstitutionColorDefined);
    QVERIFY(ColorToChangeDefined);
    PictureInMemory = false;
    UpdateMW();
    QVERIFY(!SubstitutionColorDefined);
    QVERIFY(!ColorToChangeDefined);
}

void TestControlUpdate::noPictureRedrawsWindow()
{
    PictureInMemory = false;
    // The request to redraw is only part of the returned states; this test does not apply them.
    QVERIFY(ComputeControlStates().redrawWindow);
    PictureInMemory = true;
    QVERIFY(!ComputeControlStates().redrawWindow);
}

void TestControlUpdate::toolSizePreview_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("size");
    // Top left coordinate of the centred outline, the same for x and y: (512 - 20) / 2 = 246.
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("greyPixels");
    // An outline of n pixels a side has 4 * (n - 1) pixels, as each corner belongs to two sides:
    // 76 for 20 and 2044 for 512.
    QTest::newRow("rectangle 20") << 2 << 20 << 246 << 4 * 19;
    QTest::newRow("rectangle as large as the canvas") << 2 << 512 << 0 << 4 * 511;
    // -1 means that the grey pixels are not counted, because an oval's number depends on how it is
    // drawn; chosen points are checked instead.
    QTest::newRow("segment previewed as an oval") << 0 << 20 << 246 << -1;
    QTest::newRow("unknown shape: nothing") << 7 << 20 << 246 << 0;
}

void TestControlUpdate::toolSizePreview()
{
    QFETCH(int, shape);
    QFETCH(int, size);
    QFETCH(int, corner);
    QFETCH(int, greyPixels);
    ModeShape = shape;
    ToolSizeX = ToolSizeY = size;
    // A mark left on the surface: each preview, even that of an unknown shape, must first wipe
    // what was there.
    mw_.surface.setPixel(5, 5, 0xFFFF0000u);
    ShowToolSize();
    QCOMPARE(mw_.labelSizeX, QStringLiteral("Dx=%1 pixels").arg(size));
    QCOMPARE(mw_.labelSizeY, QStringLiteral("Dy=%1 pixels").arg(size));
    QCOMPARE(mw_.surface.pixel(5, 5) == 0xFFFF0000u, false); // wiped
    const int grey = fixture::Count(mw_.surface, 0x7F7F7F);
    if (greyPixels >= 0) {
        QCOMPARE(grey, greyPixels);
    } else {
        // An oval: grey on its inscribed box's sides, but not in its corners.
        QVERIFY(grey > 0);
        QCOMPARE(mw_.surface.pixel(corner, corner), 0u);
        // The middle of the top side, at column 246 + 10 = 256, where the oval touches its box.
        QCOMPARE(mw_.surface.pixel(corner + size / 2, corner), 0xFF7F7F7Fu);
    }
    // The corner tells the two outlines apart: grey for a rectangle, transparent for an oval.
    if (shape == 2)
        QCOMPARE(mw_.surface.pixel(corner, corner), 0xFF7F7F7Fu);
}

QTEST_GUILESS_MAIN(TestControlUpdate)
#include "tst_controlupdate.moc"
