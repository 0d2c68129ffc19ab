// The colour swatches: the background chosen in the system colour dialog, the
// colour to change and the substitution colour through the colour-source
// dialog, the change everywhere, the range read-outs and the swatch painter.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "effects/WChooseColor.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using fixture::Find;
using OpenSaveSharePict::ModeShape;
using OpenSaveSharePict::PickerOn;
using OpenSaveSharePict::StateIndex;
using OpenSaveSharePict::CurrentMask;
using OpenSaveSharePict::CurrentPicture;
using OpenSaveSharePict::CroppedOriginal;
using OpenSaveSharePict::ColorsToMaskInited;
using OpenSaveSharePict::ColorToChangeDefined;
using OpenSaveSharePict::WaitingForColorToChange;
using OpenSaveSharePict::WaitingForSubstitutionColor;
using OpenSaveSharePict::InvertColor;
using OpenSaveSharePict::RedMin;

namespace {

// The next colour-source dialog answered with one of its buttons.
std::unique_ptr<ModalDriver> AnswerSource(QPushButton* (WChooseColor::*button)() const, QString* prompt = nullptr)
{
    // The button is given as a pointer to the dialog's getter and resolved once the dialog exists.
    // The caller's prompt string is written at that moment, so it must outlive the dialog. It is
    // read before the click, which may close the dialog.
    return tools::AnswerNextModal<WChooseColor>([button, prompt](WChooseColor& d) {
        if (prompt)
            *prompt = d.LabelColorType()->text();
        QVERIFY(!d.PBTransparent()->isVisible());
        QTest::mouseClick((d.*button)(), Qt::LeftButton);
    });
}

// The next system colour dialog: a colour confirmed, or cancelled when none.
std::unique_ptr<ModalDriver> AnswerColorDialog(std::optional<QRgb> colour, QRgb* preselected = nullptr)
{
    // An empty optional means cancel. The preselected colour is read before setCurrentColor, which
    // would overwrite it, and its alpha is cut off so that it compares with plain 0xRRGGBB values.
    return tools::AnswerNextModal<QColorDialog>([colour, preselected](QColorDialog& d) {
        if (preselected)
            *preselected = d.currentColor().rgb() & 0xFFFFFFu;
        if (colour) {
            d.setCurrentColor(QColor(*colour));
            d.accept();
        } else {
            d.reject();
        }
    });
}

// Drops the alpha byte, so 0xFF7F7F7F and 0x7F7F7F compare as equal.
QRgb Fill(const platform::RectangleSwatch* s)
{
    return s->fillColor() & 0xFFFFFFu;
}

} // namespace

// Each test loads its own picture, installs a driver for each dialog it expects and only then
// presses the swatch, because the press runs the dialogs to their end. The results are read from
// the widgets and from state in OpenSaveSharePict, which outlives a single test.
class TestSwatches : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // The red picture with its left half transparent.
    MW& HalfTransparent()
    {
        // The conversion gives each pixel an alpha byte for setPixel to clear.
        QImage picture = tools::ThreeReds().convertToFormat(QImage::Format_ARGB32);
        // Columns 0 to 255 keep the red value but get alpha 0. So x = 100 shows whatever lies
        // behind the picture, and x = 400 shows the picture itself.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 256; ++x)
                picture.setPixel(x, y, 0x00FF0000u);
        return tools::EditPicture(dir_, picture);
    }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }
    // Qt Test runs this after each test function. Without it, the change flag set by
    // changeEverywhereReplacesTheColourRange would still stand in the tests that follow.
    void cleanup() { App().SomeThingHasChanged = false; }

    void backgroundColourAndBackToTheCheckerboard()
    {
        MW& w = HalfTransparent();
        QCOMPARE(fixture::CanvasPixel(w, 100, 100), fixture::Checkerboard(100, 100));
        const int state = StateIndex;
        // The start value matches neither expected colour, so the comparisons below pass only if
        // the dialog's handler has written here.
        QRgb preselected = 1;
        const auto colours = AnswerColorDialog(0x336699, &preselected);
        tools::PressOn(Find(w, "CBgk"), 5, 5);
        // The crop phase's white background is the colour kept.
        QCOMPARE(preselected, 0xFFFFFFu);
        QVERIFY(!fixture::EngineView().BgkTransparentOn);
        QCOMPARE(fixture::EngineView().BgkColor, 0x336699u);
        QCOMPARE(fixture::CanvasPixel(w, 100, 100), 0x336699u);
        // The opaque half covers the new background and keeps its own red.
        QCOMPARE(fixture::CanvasPixel(w, 400, 100), 0xFA0000u);
        QCOMPARE(Find<platform::Canvas>(w, "CBgk")->backdrop()->image().pixel(10, 10) & 0xFFFFFFu, 0x336699u);
        QCOMPARE(tools::ToolEchoColour(w, 100, 100), InvertColor(0x336699, true) & 0xFFFFFFu);
        // Only the display changed.
        QCOMPARE(StateIndex, state);
        QVERIFY(!App().SomeThingHasChanged);

        // Cancelled: the checkerboard again, the colour kept for next time.
        const auto cancelled = AnswerColorDialog(std::nullopt, &preselected);
        tools::PressOn(Find(w, "CBgk"), 5, 5);
        // The dialog opens on the colour confirmed the first time, although the canvas is about to
        // return to the checkerboard.
        QCOMPARE(preselected, 0x336699u);
        // Cancelling switches the transparent display on but leaves BgkColor alone. The two are
        // separate state: one says whether a colour is shown, the other which one.
        QVERIFY(fixture::EngineView().BgkTransparentOn);
        QCOMPARE(fixture::EngineView().BgkColor, 0x336699u);
        QCOMPARE(fixture::CanvasPixel(w, 100, 100), fixture::Checkerboard(100, 100));
        QCOMPARE(tools::ToolEchoColour(w, 100, 100), 0x00FFFFu);
        QCOMPARE(StateIndex, state);
    }

    void colourToChangeFromTheSystemDialog()
    {
        MW& w = HalfTransparent();
        QVERIFY(!ColorToChangeDefined);
        QString prompt;
        const auto source = AnswerSource(&WChooseColor::PBArbitrary, &prompt);
        // One press leads through two dialogs, first the colour source and then the system
        // colours. Both drivers must therefore be waiting before the press.
        const auto colours = AnswerColorDialog(0x123456);
        tools::PressOn(Find(w, "RectColorToChange"), 5, 5);
        QCOMPARE(prompt, QStringLiteral("Select the color to change"));
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectColorToChange")), 0x123456u);
        QVERIFY(ColorToChangeDefined);
        QCOMPARE(Find<platform::BevelButton>(w, "BBIndic")->iconPicture(), ArrowDownOrange32x32());
        QVERIFY(!PickerOn);
    }

    void cancelledSystemDialogStillDefinesTheColour()
    {
        MW& w = HalfTransparent();
        // Earlier tests may have left another fill here. A known one makes it visible that the
        // cancelled dialog did not touch it.
        Find<platform::RectangleSwatch>(w, "RectColorToChange")->setFillColor(0x7F7F7F);
        const auto source = AnswerSource(&WChooseColor::PBArbitrary);
        const auto colours = AnswerColorDialog(std::nullopt);
        tools::PressOn(Find(w, "RectColorToChange"), 5, 5);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectColorToChange")), 0x7F7F7Fu);
        // Unlike cancelling the source dialog, cancelling the system dialog counts as a choice:
        // the fill already in the swatch becomes the defined colour.
        QVERIFY(ColorToChangeDefined);
    }

    void cancelInTheSourceDialogChangesNothing()
    {
        MW& w = HalfTransparent();
        const auto source = AnswerSource(&WChooseColor::PBCancel);
        tools::PressOn(Find(w, "RectSubStitutionColor"), 5, 5);
        // Green is the substitution colour the swatch already had, and it stays.
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")), 0x00FF00u);
        QVERIFY(!PickerOn);
        QVERIFY(!WaitingForSubstitutionColor);
    }

    void pickInThePictureKeepsWaiting()
    {
        MW& w = HalfTransparent();
        QString prompt;
        const auto source = AnswerSource(&WChooseColor::PBIndrawing, &prompt);
        tools::PressOn(Find(w, "RectSubStitutionColor"), 5, 5);
        QCOMPARE(prompt, QStringLiteral("Click to choose the 'substitution color'"));
        // Choosing from the picture sets no colour yet. It arms the picker and raises the flag
        // that tells the next pick which swatch to fill.
        QVERIFY(PickerOn);
        QVERIFY(WaitingForSubstitutionColor);
        QVERIFY(!WaitingForColorToChange);
        QVERIFY(Find<QTimer>(w, "TimerPicker")->isActive());
        // The overlay waits until the pointer comes into the canvas again.
        QVERIFY(!tools::OverlayFollowsPointer(w, 400, 400));

        // The press picks even though the pointer never entered the canvas; only the overlay
        // depends on that. The pick fills the substitution swatch and the reference swatch alike.
        fixture::Press(w, 400, 400);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")), 0xF00000u);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), 0xF00000u);
        QVERIFY(WaitingForSubstitutionColor);
        // A later pick for the colour to mask sets the substitution colour too.
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        fixture::Press(w, 400, 100);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")), 0xFA0000u);
        // The colour to change keeps its fill, since its own waiting flag is down.
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectColorToChange")), 0x7F7F7Fu);

        // The other swatch's in-the-picture choice moves the waiting over.
        const auto otherSwatch = AnswerSource(&WChooseColor::PBIndrawing);
        // At most one swatch is to wait at a time, so raising this flag has to lower the other.
        // The next pick then leaves the substitution colour at 0xFA0000.
        tools::PressOn(Find(w, "RectColorToChange"), 5, 5);
        QVERIFY(WaitingForColorToChange);
        QVERIFY(!WaitingForSubstitutionColor);
        fixture::Press(w, 400, 400);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectColorToChange")), 0xF00000u);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RectSubStitutionColor")), 0xFA0000u);
        QCOMPARE(Find<platform::BevelButton>(w, "BBIndic")->iconPicture(), ArrowDownOrange32x32());
        // The flag lives outside this object. Left up, it would send picks made in later tests to
        // this swatch.
        WaitingForColorToChange = false;
    }

    void changeEverywhereReplacesTheColourRange()
    {
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        const auto source = AnswerSource(&WChooseColor::PBArbitrary);
        const auto colours = AnswerColorDialog(0xFF0000);
        tools::PressOn(Find(w, "RectColorToChange"), 5, 5);
        // The mask and the state index are noted before the click, to show afterwards that the
        // mask is untouched and that exactly one state was added.
        const QImage mask = CurrentMask->image();
        const int state = StateIndex;
        QTest::mouseClick(Find(w, "BBIndic"), Qt::LeftButton);
        // 0xFF0000 and 0xFA0000 lie within 12 of red; 0xF00000 does not.
        QCOMPARE(tools::PicturePixel(100, 100), 0x00FF00u);
        QCOMPARE(tools::PicturePixel(400, 100), 0x00FF00u);
        // Red is 240 here, below the lower bound of 243 (255 - 12), so the pixel stays. At 250,
        // the upper right part is inside the range and turns green.
        QCOMPARE(tools::PicturePixel(400, 400), 0xF00000u);
        QCOMPARE(CurrentMask->image(), mask);
        // The change reaches the cropped original as well as the current picture, so the two stay
        // identical.
        QCOMPARE(CroppedOriginal->image(), CurrentPicture->image());
        QCOMPARE(StateIndex, state + 1);
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(Fill(Find<platform::RectangleSwatch>(w, "RPicker")), 0xFF0000u);
        // No colour had been picked: the reference swatch stays hidden.
        QVERIFY(!ColorsToMaskInited);
        QVERIFY(Find(w, "RPicker")->isHidden());
        // The range was rebuilt (and shown) before the commit's control
        // update, which shows the range swatches only once a colour is picked.
        QCOMPARE(RedMin, 243);
        QVERIFY(Find(w, "RPickerMin")->isHidden());
        QCOMPARE(ModeShape, 0);
        QVERIFY(!PickerOn);
    }

    void changeEverywhereNeedsBothColours()
    {
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        QVERIFY(!ColorToChangeDefined);
        const QImage picture = CurrentPicture->image();
        QTest::mouseClick(Find(w, "BBIndic"), Qt::LeftButton);
        QCOMPARE(CurrentPicture->image(), picture);
        // The state index is 0 for a freshly opened picture. A click without a colour to change
        // must not add a state, even one with an identical picture.
        QCOMPARE(StateIndex, 0);
    }

    void rangeSwatchesReadOut()
    {
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        // The colour is set directly, as no pick has built a range here. Green reads out as
        // "0,255,0", in the order red, green, blue.
        fixture::EngineView().SetRPickerMinColor(0x00FF00);
        tools::Enter(Find(w, "RPickerMin"));
        tools::HoverOn(Find(w, "RPickerMin"), 5, 5);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("0,255,0"));
        tools::Leave(Find(w, "RPickerMin"));
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QString());
        // No Enter comes first: the move alone is enough to fill the label.
        tools::HoverOn(Find(w, "RPickerMax"), 5, 5);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("255,255,255"));
    }

    void swatchPainterKeepsTheColourOnTheCanvasContext()
    {
        MW& w = tools::EditPicture(dir_, tools::ThreeReds());
        platform::Canvas swatch;
        swatch.resize(50, 40);
        // The widget is deliberately not 32 x 32, which shows that the backdrop's size does not
        // come from the widget.
        w.SetRectColor(false, 0x204080, swatch);
        QVERIFY(swatch.backdrop());
        QCOMPARE(swatch.backdrop()->width(), 32);
        QCOMPARE(swatch.backdrop()->image().pixel(10, 10) & 0xFFFFFFu, 0x204080u);
        // The opposite corners are black while (10, 10) has the colour: the swatch is painted with
        // a dark border around its fill.
        QCOMPARE(swatch.backdrop()->image().pixel(0, 0) & 0xFFFFFFu, 0x000000u);
        QCOMPARE(swatch.backdrop()->image().pixel(31, 31) & 0xFFFFFFu, 0x000000u);
        QCOMPARE(swatch.graphics().foreColor() & 0xFFFFFFu, 0x204080u);

        // With the transparent flag set, the backdrop shows the transparency picture instead of
        // the colour, yet the colour passed in still becomes the context's foreground colour.
        w.SetRectColor(true, 0x00FF00, swatch);
        QCOMPARE(swatch.backdrop()->image().pixel(10, 10),
                 Transparent32x32()->image().pixel(10, 10));
        QCOMPARE(swatch.graphics().foreColor() & 0xFFFFFFu, 0x00FF00u);
    }
};

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"
