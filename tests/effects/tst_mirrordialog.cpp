// The mirror dialog driven as a user drives it: layout at activation, the
// preview with its seam and frame, slider and check box, the swatch's colour
// from the system dialog or a pick in the preview, OK and Cancel through the
// run on the editing state, the quick-help tour.
#include "support/EffectsFixture.h"
#include "support/FakeMainWindow.h"

#include "controls/CSliderV.h"
#include "effects/EffectRuns.h"
#include "effects/WChooseColor.h"
#include "effects/WMirror.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>

namespace OS = OpenSaveSharePict;

namespace {

constexpr QRgb kGrey = 0xFF7F7F7Fu;

WMirror& dialog()
{
    return WMirror::Instance();
}

bool Show(const std::function<void()>& user)
{
    return RunModal(dialog(), [] { dialog().ShowModal(); }, user);
}

QImage Preview()
{
    return dialog().CCnvs()->backdrop()->image();
}

void ClickSwatch()
{
    QTest::mouseClick(dialog().XRectSubStitutionColor(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Clicks the swatch and answers the colour-source dialog with `choice`; the
// colour dialog that may follow is answered by `colours`, if given.
void ClickSwatchAndChoose(QPushButton* (WChooseColor::*choice)() const, ModalDriver::Act colours = {})
{
    WChooseColor& source = WChooseColor::Instance();
    const ModalDriver sourceAnswer(source, [&](QWidget*) { (source.*choice)()->click(); });
    std::unique_ptr<ModalDriver> coloursAnswer;
    if (colours)
        coloursAnswer = std::make_unique<ModalDriver>(
            [](QWidget* modal) { return qobject_cast<QColorDialog*>(modal) != nullptr; }, std::move(colours));
    ClickSwatch();
}

void ChooseInColourDialog(QRgb color)
{
    ClickSwatchAndChoose(&WChooseColor::PBArbitrary, [color](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        QCOMPARE(colours->currentColor(), QColor(Qt::black));
        colours->setCurrentColor(QColor::fromRgb(color));
        colours->accept();
    });
}

void ArmPick()
{
    ClickSwatchAndChoose(&WChooseColor::PBIndrawing);
}

// A key on the slider, the pointer over it as the keys need; true once the
// slider has reported the value it changed to.
bool SliderKey(char key)
{
    CSliderV* slider = dialog().CSliderV1();
    QSignalSpy reported(slider, &CSliderV::ValueChanged);
    QWidget* canvas = slider->Cnvs();
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(canvas->mapToGlobal(QPoint(3, 3))));
    QApplication::sendEvent(canvas, &enter);
    QTest::keyClick(canvas, key);
    return reported.wait(5000);
}

} // namespace

class MirrorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fx_ = std::make_unique<EffectsFixture>(); }
    void cleanupTestCase() { fx_.reset(); }
    void init()
    {
        fx_->StartEditing(Quarters(512), MaskWithWhiteCorner(512));
        OS::MirrorHeight = 128;
        OS::LastMirrorHeight = 0;
        dialog().XSubstitutionColorDefined = false;
        dialog().XWaitingForSubstitutionColor = false;
        dialog().Squize = true;
    }

    void activationLaysTheDialogOut()
    {
        QVERIFY(Show([] {
            WMirror& d = dialog();
            QCOMPARE(d.windowTitle(), QStringLiteral("Picture with mirror image"));
            QCOMPARE(d.CBSquize()->text(), QStringLiteral("Compress the reflection"));
            QCOMPARE(d.size(), QSize(620, 650));
            QCOMPARE(d.geometry().top(), EffectsFixture::Content.top());
            QCOMPARE(d.PBOk()->geometry(), QRect(20, 610, 120, 20));
            QCOMPARE(d.PBCancel()->geometry(), QRect(480, 610, 120, 20));
            QCOMPARE(d.CBSquize()->pos(), QPoint(210, 610));
            QCOMPARE(d.CCnvs()->pos(), QPoint(54, 63));
            QCOMPARE(d.CCnvs()->size(), QSize(512, 512));
            QCOMPARE(d.XRectSubStitutionColor()->pos(), QPoint(11, 303));
            QCOMPARE(d.BBZazizIrud()->pos(), QPoint(17, 340));
            QCOMPARE(d.BBZazizIrud()->toolTip(), EffectsFixture::QuickHelpTag);
            QCOMPARE(d.CSliderV1()->x(), 571);
            QVERIFY(d.CBSquize()->isChecked());
            QVERIFY(!d.IsOk);
            QCOMPARE(d.SubstitutionColor(), QRgb(0x7F7F7F));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void previewShowsTheCompositionWithSeamAndFrame()
    {
        QVERIFY(Show([] {
            const QImage p = Preview();
            QCOMPARE(p.size(), QSize(512, 512));
            // Grey panels, the picture shrunk to 384 at x 64, the seam on row 384.
            QCOMPARE(p.pixel(30, 100), kGrey);
            QCOMPARE(p.pixel(480, 500), kGrey);
            QCOMPARE(p.pixel(100, 100), 0xFFE02020u);
            QCOMPARE(p.pixel(400, 300), 0xFFE0E020u);
            for (int x : {0, 100, 300, 511})
                QCOMPARE(p.pixel(x, 384), 0xFF000000u);
            QCOMPARE(p.pixel(0, 200), 0xFF000000u);
            QCOMPARE(p.pixel(511, 200), 0xFF000000u);
            QCOMPARE(p.pixel(300, 511), 0xFF000000u);
            // The band, flipped: the lower quarters first.
            QCOMPARE(p.pixel(100, 390), 0xFF2020E0u);
            QCOMPARE(p.pixel(100, 505), 0xFFE02020u);
            QTest::keyClick(&dialog(), Qt::Key_Escape);
        }));
    }

    void sliderAndCheckBoxRedraw()
    {
        QVERIFY(Show([] {
            WMirror& d = dialog();
            QVERIFY(SliderKey('+'));
            QCOMPARE(d.MirrorHeight, 160);
            QCOMPARE(Preview().pixel(100, 352), 0xFF000000u); // seam on row 512 - 160
            QTest::mouseClick(d.CBSquize(), Qt::LeftButton, {}, QPoint(5, 10));
            QVERIFY(!d.Squize);
            // The plain band repeats the picture part's last rows.
            QCOMPARE(Preview().pixel(100, 353), Preview().pixel(100, 350));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void colourFromTheSystemDialog()
    {
        QVERIFY(Show([] {
            ChooseInColourDialog(0x3366CC);
            WMirror& d = dialog();
            QVERIFY(d.XSubstitutionColorDefined);
            QCOMPARE(d.SubstitutionColor(), QRgb(0x3366CC));
            QCOMPARE(Preview().pixel(30, 100), 0xFF3366CCu);
            // The transparent choice was hidden while asked and is back.
            QVERIFY(WChooseColor::Instance().PBTransparent()->isEnabled());
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
        // A defined colour survives the next activation.
        QVERIFY(Show([] {
            QCOMPARE(Preview().pixel(30, 100), 0xFF3366CCu);
            QTest::keyClick(&dialog(), Qt::Key_Escape);
        }));
    }

    void pickInThePreview()
    {
        QVERIFY(Show([] {
            WMirror& d = dialog();
            ArmPick();
            QVERIFY(d.XWaitingForSubstitutionColor);
            platform::Canvas* preview = d.CCnvs();
            // Moving shows the colour in the swatch; the preview stays.
            QTest::mouseMove(preview, QPoint(100, 100));
            QTRY_COMPARE(d.SubstitutionColor(), QRgb(0xE02020));
            QCOMPARE(Preview().pixel(30, 100), kGrey);
            QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(400, 300));
            QVERIFY(!d.XWaitingForSubstitutionColor);
            QVERIFY(d.XSubstitutionColorDefined);
            QCOMPARE(Preview().pixel(30, 100), 0xFFE0E020u);
            // Outside pick mode a click does nothing.
            QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(100, 100));
            QCOMPARE(d.SubstitutionColor(), QRgb(0xE0E020));
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

    void cancelLeavesTheWorkAsItWas()
    {
        const QImage picture = OS::CurrentPicture->image(), mask = OS::CurrentMask->image();
        const int state = OS::StateIndex;
        bool applied = true;
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunMirror(); }, [] {
            QVERIFY(SliderKey('+'));
            QTest::mouseClick(dialog().PBCancel(), Qt::LeftButton);
        }));
        QVERIFY(!applied);
        QCOMPARE(OS::CurrentPicture->image(), picture);
        QCOMPARE(OS::CurrentMask->image(), mask);
        QCOMPARE(OS::CroppedOriginal->image(), picture);
        QCOMPARE(OS::CroppedOriginalMask->image(), mask);
        QCOMPARE(OS::MirrorHeight, 128);
        QCOMPARE(OS::LastMirrorHeight, 0);
        QCOMPARE(OS::StateIndex, state);
        // The next run starts again from the editing state's height.
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunMirror(); }, [] {
            QCOMPARE(dialog().MirrorHeight, 128);
            QTest::keyClick(&dialog(), Qt::Key_Escape);
        }));
        QVERIFY(!applied);
    }

    void okReplacesPictureAndMask()
    {
        bool applied = false;
        QVERIFY(RunModal(dialog(), [&] { applied = EffectRuns::RunMirror(); }, [] {
            ChooseInColourDialog(0x00FF00);
            QTest::keyClick(dialog().CSliderV1()->Cnvs(), Qt::Key_Return);
        }));
        QVERIFY(applied);
        QVERIFY(dialog().IsOk);
        QCOMPARE(OS::MirrorHeight, 128);
        QCOMPARE(OS::LastMirrorHeight, 128);
        const QImage& picture = OS::CurrentPicture->image();
        const QImage& mask = OS::CurrentMask->image();
        // The picture: no seam, no frame; panels in the chosen colour.
        QCOMPARE(picture.pixel(0, 0), 0xFF00FF00u);
        QCOMPARE(picture.pixel(100, 384), 0xFF2020E0u);
        QCOMPARE(picture.pixel(100, 100), 0xFFE02020u);
        // The mask: opaque panels above, the white corner shrunk to 96 at x 64,
        // and the band fading from black to white.
        QCOMPARE(mask.pixel(10, 10), 0xFF000000u);
        QCOMPARE(mask.pixel(70, 10), 0xFFFFFFFFu);
        QCOMPARE(mask.pixel(200, 200), 0xFF000000u);
        QCOMPARE(mask.pixel(10, 384), 0xFF000000u);
        QCOMPARE(mask.pixel(10, 511), 0xFFFFFFFFu);
        QVERIFY(qRed(mask.pixel(10, 448)) > 100 && qRed(mask.pixel(10, 448)) < 155);
        // Both copies follow.
        QCOMPARE(OS::CroppedOriginal->image(), picture);
        QCOMPARE(OS::CroppedOriginalMask->image(), mask);
    }

    void quickHelpTour()
    {
        QVERIFY(Show([] {
            WMirror& d = dialog();
            const auto running = [] {
                return IndicatorModule::ListIndicatorThread
                       && IndicatorModule::ListIndicatorThread->State() == TListIndicatorThread::Running;
            };
            QTest::mouseClick(d.BBZazizIrud(), Qt::LeftButton);
            QVERIFY(running());
            const auto& list = IndicatorModule::HelpIndicatorList->Indicator;
            QCOMPARE(list.size(), 3);
            QCOMPARE(list[0].Texte, QStringLiteral("Height adjustment of the mirror effect"));
            QCOMPARE(list[1].Texte, QStringLiteral("Click to apply or not a color to exterior panels"));
            QCOMPARE(list[2].Texte, QStringLiteral("Apply a compression effect to the image of the mirror"));
            QTest::mouseClick(d.BBZazizIrud(), Qt::LeftButton);
            QVERIFY(!running());
            QTest::mouseClick(d.BBZazizIrud(), Qt::LeftButton);
            QTest::mouseClick(d.CBSquize(), Qt::LeftButton, {}, QPoint(5, 10));
            QVERIFY(!running());
            QTest::keyClick(&d, Qt::Key_Escape);
        }));
    }

private:
    std::unique_ptr<EffectsFixture> fx_;
};

QTEST_MAIN(MirrorDialogTest)
#include "tst_mirrordialog.moc"
