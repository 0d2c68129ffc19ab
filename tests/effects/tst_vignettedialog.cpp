// The vignette dialog driven as a user drives it: its layout at activation,
// the shape buttons, the sliders' keys, the inversion, OK and Cancel through
// the run on the editing state, the quick-help tour.
#include "support/EffectsFixture.h"
#include "support/FakeMainWindow.h"

#include "controls/CSliderH.h"
#include "effects/EffectRuns.h"
#include "effects/WVignette.h"
#include "effects/pixels/VignetteShapes.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace OS = OpenSaveSharePict;

namespace {

// Every test drives the one instance that Instance() returns, so fields set in one test are still
// there when the next one begins.
WVignette& dialog()
{
    return WVignette::Instance();
}

// The vignette that the shape routines draw for these settings on a preview of `side`.
QImage Expected(int side, int type, int smooth, int aperture, int radius)
{
    // Aperture is a percentage and becomes a factor here, 95 giving 0.95. The radius is passed on
    // as a percentage and plays no part for a circle (type 0).
    platform::Picture p(side, side);
    platform::Graphics g = p.graphics();
    if (type == 0)
        VignetteShapes::DrawCircle(g, side, aperture / 100.0, smooth);
    else
        VignetteShapes::DrawSquare(g, side, aperture / 100.0, smooth, radius);
    return p.image();
}

// What the preview shows on screen, as RGB32.
QImage Shown()
{
    // QImage equality compares the format as well as the pixels, so the grab is converted before
    // it is held against an expected picture.
    return dialog().CCnvs()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Writes the dialog's own fields, not the editing state in OS. Call it before Show, because
// activation draws the preview from these values. Tests that go through RunVignette set OS
// instead, since the run takes its settings from there.
void Settings(int type, int smooth, int aperture, int radius)
{
    dialog().MaskType = type;
    dialog().MaskSmoothing = smooth;
    dialog().Aperture = aperture;
    dialog().CurrentRadius = radius;
}

// Opens the dialog directly, without EffectRuns, so only the dialog itself is exercised. `user`
// acts while it is open and has to close it, which the callers do with Escape.
bool Show(const std::function<void()>& user)
{
    return RunModal(dialog(), [] { dialog().ShowModal(); }, user);
}

void Click(platform::BevelButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// A key on the slider's inner canvas, the pointer over it as the keys need;
// true once the slider has reported the value it changed to.
bool SliderKey(CSliderH* slider, char key)
{
    QSignalSpy reported(slider, &CSliderH::ValueChanged);
    // The pointer enters the slider (sent: a modal window on the offscreen
    // platform may not be under the test's pointer yet).
    QWidget* canvas = slider->Cnvs();
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(canvas->mapToGlobal(QPoint(3, 3))));
    QApplication::sendEvent(canvas, &enter);
    QTest::keyClick(slider->Cnvs(), key);
    // wait() counts only a signal that arrives while it is waiting, so this relies on the slider
    // reporting from the event loop, after keyClick has returned. The 5000 ms are a limit, not a
    // fixed delay.
    return reported.wait(5000);
}

} // namespace

// Tests of layout and preview open the dialog through Show with values from Settings. Tests of OK
// and Cancel go through RunModal and RunVignette, so that the settings travel from OS to the
// dialog and, when accepted, back to OS along with the mask.
class VignetteDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fx_ = std::make_unique<EffectsFixture>();
        fx_->StartEditing(Quarters(512), MaskWithWhiteCorner(512));
    }
    void cleanupTestCase() { fx_.reset(); }
    void init()
    {
        // Set afresh for each test, because smallCanvasGivesASmallerPreviewAtTheSameTop replaces
        // the view.
        fx_->view = {EffectsFixture::Content, {512, 512}, EffectsFixture::QuickHelpTag};
        fx_->StartEditing(Quarters(512), MaskWithWhiteCorner(512));
        // Smooth square, 95 % aperture, 50 % corners: the Cancel test expects to find exactly
        // these again, and okWithoutChangesAppliesThePreview draws its expected vignette from
        // them.
        OS::MaskType = 1;
        OS::MaskSmoothing = 1;
        OS::Aperture = 95;
        OS::CurrentRadius = 50;
    }

    void createdHiddenByTheLanguageWithItsHelpTags()
    {
        // Asked before this test first calls dialog(), so the check shows that the instance was
        // there already.
        QVERIFY(WVignette::Existing());
        QVERIFY(!dialog().isVisible());
        QCOMPARE(dialog().CSliderH2()->toolTip(), QStringLiteral("Size of the non-masked part"));
        QCOMPARE(dialog().BBInvert()->toolTip(), QStringLiteral("Click to reverse the mask"));
        // A child of a hidden window is never visible, so isVisible() would prove nothing here;
        // isHidden() tells that the slider itself was hidden.
        QVERIFY(dialog().CSliderH3()->isHidden());
    }

    void activationLaysTheDialogOut()
    {
        Settings(0, 0, 95, 50);
        QVERIFY(Show([] {
            WVignette& d = dialog();
            QCOMPARE(d.geometry().size(), QSize(620, 650));
            QCOMPARE(d.geometry().top(), EffectsFixture::Content.top());
            QCOMPARE(d.windowTitle(), QStringLiteral("Vignetting"));
            // The button row lies 40 above the bottom, 650 - 40 = 610, and the right button ends
            // 20 before the edge: 480 + 120 = 600 of 620.
            QCOMPARE(d.PBOk()->geometry(), QRect(20, 610, 120, 20));
            QCOMPARE(d.PBCancel()->geometry(), QRect(480, 610, 120, 20));
            QCOMPARE(d.PBOk()->text(), QStringLiteral("Ok"));
            QCOMPARE(d.PBCancel()->text(), QStringLiteral("Cancel"));
            // The preview is centred across the width: (620 - 512) / 2 = 54.
            QCOMPARE(d.CCnvs()->geometry(), QRect(54, 68, 512, 512));
            int top = 6;
            for (QWidget* b : {static_cast<QWidget*>(d.BBCircleSharp()), static_cast<QWidget*>(d.BBCircleSmooth()),
                               static_cast<QWidget*>(d.BBSquareSharp()), static_cast<QWidget*>(d.BBSquareSmooth()),
                               static_cast<QWidget*>(d.BBInvert())}) {
                QCOMPARE(b->geometry(), QRect(583, top, 32, 32));
                // Five buttons of 32 with gaps of 5, so the tops are 6, 43, 80, 117 and 154.
                top += 37;
            }
            QCOMPARE(d.BBZazizIrud()->geometry(), QRect(10, 296, 20, 20));
            QCOMPARE(d.BBZazizIrud()->toolTip(), EffectsFixture::QuickHelpTag);
            QCOMPARE(d.CSliderH2()->y(), 610);
            QCOMPARE(d.CSliderH3()->y(), 5);
            QCOMPARE(d.CSliderH2()->x(), (620 - d.CSliderH2()->width()) / 2);
            QVERIFY(d.CSliderH3()->isHidden());
            // The instance is reused and an accepted run leaves IsOk true, so it has to be false
            // again once the dialog is open.
            QVERIFY(!d.IsOk);
            // The preview shows the shape of the settings given.
            QCOMPARE(d.VignettePicture()->image(), Expected(512, 0, 0, 95, 50));
            // The line above checks the picture that was drawn, this one what the canvas paints
            // from it. A missing repaint fails only here.
            QCOMPARE(Shown(), Expected(512, 0, 0, 95, 50));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void cornerSliderShownForSquaresOnly()
    {
        Settings(1, 0, 95, 50);
        QVERIFY(Show([] {
            WVignette& d = dialog();
            QVERIFY(d.CSliderH3()->isVisible());
            // One button sets both shape and smoothing: type 1, smoothing 0 become 0 and 1, while
            // aperture and radius stay at 95 and 50.
            Click(d.BBCircleSmooth());
            QVERIFY(d.CSliderH3()->isHidden());
            QCOMPARE(d.MaskType, 0);
            QCOMPARE(d.MaskSmoothing, 1);
            QCOMPARE(Shown(), Expected(512, 0, 1, 95, 50));
            Click(d.BBSquareSmooth());
            QVERIFY(d.CSliderH3()->isVisible());
            QCOMPARE(Shown(), Expected(512, 1, 1, 95, 50));
            Click(d.BBSquareSharp());
            QCOMPARE(d.MaskSmoothing, 0);
            QCOMPARE(Shown(), Expected(512, 1, 0, 95, 50));
            Click(d.BBCircleSharp());
            QVERIFY(d.CSliderH3()->isHidden());
            QCOMPARE(Shown(), Expected(512, 0, 0, 95, 50));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void slidersRedrawThePreview()
    {
        Settings(1, 0, 50, 50);
        QVERIFY(Show([] {
            WVignette& d = dialog();
            QVERIFY(SliderKey(d.CSliderH2(), '+'));
            // One key press moves the value by 10, from 50 to 60; the '-' below takes the radius
            // from 50 to 40.
            QCOMPARE(d.Aperture, 60);
            QCOMPARE(Shown(), Expected(512, 1, 0, 60, 50));
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QCOMPARE(d.CurrentRadius, 40);
            QCOMPARE(d.VignettePicture()->image(), Expected(512, 1, 0, 60, 40));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void inversionShowsAndLastsUntilTheNextRedraw()
    {
        Settings(0, 0, 50, 50);
        QVERIFY(Show([] {
            WVignette& d = dialog();
            const QImage plain = Expected(512, 0, 0, 50, 50);
            // The shape routines know nothing of the inversion, so the expected picture is
            // inverted here, black to white and back.
            QImage inverted = plain;
            inverted.invertPixels();
            Click(d.BBInvert());
            QCOMPARE(d.VignettePicture()->image(), inverted);
            QCOMPARE(Shown(), inverted);
            Click(d.BBInvert());
            QCOMPARE(Shown(), plain);
            Click(d.BBInvert());
            // The circle is already the current shape, yet the click redraws it, and a redraw
            // drops the inversion.
            Click(d.BBCircleSharp());
            QCOMPARE(Shown(), plain);
            // Coming back from another application redraws it un-inverted, settings kept.
            Click(d.BBInvert());
            QEvent activate(QEvent::WindowActivate);
            // sendEvent delivers the event before it returns, so the preview can be checked on the
            // next line.
            QApplication::sendEvent(&d, &activate);
            QCOMPARE(Shown(), plain);
            QCOMPARE(d.Aperture, 50);
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void cancelLeavesTheWorkAsItWas_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelLeavesTheWorkAsItWas()
    {
        QFETCH(bool, escape);
        // The copy shares its pixels with the mask only until one of them is written to, so it
        // keeps the state before the run.
        const QImage mask = OS::CurrentMask->image();
        const int state = OS::StateIndex;
        // Starts as true, so that the false checked below can only come from RunVignette. The
        // tests that accept start from false for the same reason.
        bool applied = true;
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunVignette(); }, [escape] {
            WVignette& d = dialog();
            // Type, smoothing, aperture and the picture are all changed before the dialog is
            // cancelled; otherwise the unchanged values below would prove little.
            Click(d.BBCircleSharp());
            QVERIFY(SliderKey(d.CSliderH2(), '-'));
            Click(d.BBInvert());
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.PBCancel(), Qt::LeftButton);
        }));
        QVERIFY(!applied);
        QVERIFY(!dialog().IsOk);
        QCOMPARE(OS::CurrentMask->image(), mask);
        QCOMPARE(OS::StateIndex, state);
        QCOMPARE(OS::MaskType, 1);
        QCOMPARE(OS::MaskSmoothing, 1);
        QCOMPARE(OS::Aperture, 95);
        QCOMPARE(OS::CurrentRadius, 50);
    }

    // What was accepted comes back when the dialog opens again, and OK then
    // applies the same settings.
    void acceptedSettingsComeBack_data()
    {
        QTest::addColumn<int>("value");
        // Besides the two ends, this takes values that doubles don't carry exactly: 29 / 100.0 *
        // 100 gives 28.999999999999996, which a plain cast to int would turn into 28. The same
        // happens with 57 and 58.
        for (int v : {0, 1, 29, 57, 58, 99, 100})
            QTest::addRow("%d %%", v) << v;
    }
    void acceptedSettingsComeBack()
    {
        QFETCH(int, value);
        OS::Aperture = value;
        OS::CurrentRadius = value;
        // The second run opens with what the first one accepted, so a value that drifts each time
        // it is stored and reloaded is caught.
        for (int run = 0; run < 2; ++run) {
            bool applied = false;
            // -1 lies outside 0 to 100, so a value that was never read can't pass for a real one.
            double aperture = -1, radius = -1;
            QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunVignette(); }, [&] {
                // The sliders' values as their paint reads them from the pointer.
                dialog().CSliderH2()->Cnvs()->repaint();
                dialog().CSliderH3()->Cnvs()->repaint();
                aperture = dialog().CSliderH2()->GetValue();
                radius = dialog().CSliderH3()->GetValue();
                dialog().PBOk()->click();
            }));
            QCOMPARE(aperture, double(value));
            QCOMPARE(radius, double(value));
            QVERIFY(applied);
            QCOMPARE(OS::Aperture, value);
            QCOMPARE(OS::CurrentRadius, value);
        }
    }

    void okWithoutChangesAppliesThePreview()
    {
        const QImage before = OS::CurrentMask->image();
        bool applied = false;
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunVignette(); }, [] {
            // The settings came from the editing state.
            QCOMPARE(dialog().MaskType, 1);
            QCOMPARE(dialog().MaskSmoothing, 1);
            // Return goes to the slider's canvas, not to the dialog, so this also checks that the
            // key accepts from there.
            QTest::keyClick(dialog().CSliderH2()->Cnvs(), Qt::Key_Return);
        }));
        QVERIFY(applied);
        QVERIFY(dialog().IsOk);
        // The mask takes the vignette where it is lighter: the white corner
        // stays, the black middle stays, the edge fades to white.
        const QImage vignette = Expected(512, 1, 1, 95, 50);
        const QImage& mask = OS::CurrentMask->image();
        // Steps of 7 and 5 sample 74 rows of 103 pixels, instead of comparing all 262144.
        for (int y = 0; y < 512; y += 7)
            for (int x = 0; x < 512; x += 5)
                QCOMPARE(qRed(mask.pixel(x, y)), qMax(qRed(before.pixel(x, y)), qRed(vignette.pixel(x, y))));
        QCOMPARE(mask.pixel(256, 256), 0xFF000000u);
        // This corner gets its white from the vignette. The mask's own white corner is the one at
        // the top left.
        QCOMPARE(mask.pixel(511, 511), 0xFFFFFFFFu);
    }

    void okAfterInversionAppliesTheInvertedPicture()
    {
        bool applied = false;
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunVignette(); }, [] {
            WVignette& d = dialog();
            Click(d.BBSquareSharp());
            // Five steps of 10 take the radius from 50 to 0. With square corners the white pixels
            // can be counted exactly below.
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QVERIFY(SliderKey(d.CSliderH3(), '-'));
            QCOMPARE(d.CurrentRadius, 0);
            // The inversion comes last, because a shape button or a slider would redraw the
            // preview without it.
            Click(d.BBInvert());
            QTest::mouseClick(d.PBOk(), Qt::LeftButton);
        }));
        QVERIFY(applied);
        QCOMPARE(OS::MaskType, 1);
        QCOMPARE(OS::MaskSmoothing, 0);
        QCOMPARE(OS::CurrentRadius, 0);
        // Transparent inside the square 13 .. 498, the mask unchanged outside it.
        const QImage& mask = OS::CurrentMask->image();
        // The side is 498 - 13 + 1 = 486. Of the mask's white 128 by 128 corner, columns and rows
        // 13 to 127 (115 of each) lie inside the square and are already counted, so only the rest
        // is added.
        QCOMPARE(CountColor(mask, 0xFFFFFF), 486 * 486 + (128 * 128 - 115 * 115));
        QCOMPARE(mask.pixel(256, 256), 0xFFFFFFFFu);
        // Column 12 is the last one left of the square. There the inverted picture is black, so
        // the mask keeps its own value: black here, white at (5, 5).
        QCOMPARE(mask.pixel(12, 256), 0xFF000000u);
        QCOMPARE(mask.pixel(5, 5), 0xFFFFFFFFu);
    }

    void smallCanvasGivesASmallerPreviewAtTheSameTop()
    {
        fx_->view = {QRect(100, 31, 620, 538), {400, 400}, EffectsFixture::QuickHelpTag};
        Settings(0, 1, 95, 50);
        QVERIFY(Show([] {
            WVignette& d = dialog();
            QCOMPARE(d.height(), 538);
            // Centred again, (620 - 400) / 2 = 110, with the top still at 68. The buttons follow
            // the height: 538 - 40 = 498.
            QCOMPARE(d.CCnvs()->geometry(), QRect(110, 68, 400, 400));
            QCOMPARE(d.PBOk()->y(), 498);
            QCOMPARE(d.VignettePicture()->image(), Expected(400, 0, 1, 95, 50));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void quickHelpTour_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("steps");
        // The tour has one step fewer for a circle, whose corner slider is hidden.
        QTest::newRow("circle: no corner slider") << 0 << 6;
        QTest::newRow("square") << 1 << 7;
    }
    void quickHelpTour()
    {
        QFETCH(int, type);
        QFETCH(int, steps);
        Settings(type, 0, 95, 50);
        QVERIFY(Show([steps] {
            WVignette& d = dialog();
            const auto running = [] {
                // The thread pointer is tested first, as it may be null when no tour is running.
                return IndicatorModule::ListIndicatorThread
                       && IndicatorModule::ListIndicatorThread->State() == TListIndicatorThread::Running;
            };
            Click(d.BBZazizIrud());
            QVERIFY(running());
            const auto& list = IndicatorModule::HelpIndicatorList->Indicator;
            QCOMPARE(list.size(), steps);
            for (const auto& step : list)
                QCOMPARE(step.Duree, 180);
            QCOMPARE(list.last().Texte, QStringLiteral("Click to reverse the mask"));
            // A second click stops it, a third starts it again, a shape button stops it.
            Click(d.BBZazizIrud());
            QVERIFY(!running());
            Click(d.BBZazizIrud());
            QVERIFY(running());
            Click(d.BBCircleSharp());
            QVERIFY(!running());
            // Started once more, so that the slider key has a running tour to stop.
            Click(d.BBZazizIrud());
            QVERIFY(SliderKey(d.CSliderH2(), '-'));
            QVERIFY(!running());
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

private:
    std::unique_ptr<EffectsFixture> fx_;
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots in the order they
// are declared, with init before each data row.
QTEST_MAIN(VignetteDialogTest)
#include "tst_vignettedialog.moc"
