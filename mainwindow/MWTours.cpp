// The window's two quick-help tours: the start-up hint at the quick-help
// button, and the tour of the controls that the button starts and ends.
#include "MWControls.h"

#include "controls/CSliderH.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"
#include "zazizirud/tour/IndicatorModule.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"

#include <QLabel>
#include <initializer_list>

namespace {

constexpr int kControlSeconds = 3;

void AddSteps(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        IndicatorModule::SetUpZazizIrud(control, kControlSeconds);
}

} // namespace

void MW::CreateHelpIndicatorList_0()
{
    IndicatorModule::SetIndicatorsParameters(controls_->content);
    controls_->BBZazizIrud->setToolTip(IndicatorModule::StrBBZazizIrudHelpTag);
    IndicatorModule::SetUpZazizIrud(controls_->BBZazizIrud, 1);
    IndicatorModule::SetUpZazizIrud(IndicatorModule::StrZazizIrudUse, 8);
    IndicatorModule::ShowArrow(false);
    IndicatorModule::SetUpZazizIrud(controls_->BBZazizIrud, 3);
    IndicatorModule::PrepareForRun(controls_->IndicatorsOverLay_A);
}

void MW::CreateHelpIndicatorList_1()
{
    const Controls& ui = *controls_;
    IndicatorModule::SetIndicatorsParameters(ui.content);
    IndicatorModule::IndicatorsParameters->WithArrow = true;
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    AddSteps({ui.BBSaveAs, ui.BBGetCrop, ui.BBOpen});
    // The lower left column only while there is no picture to edit.
    if (ui.BBSaveAs->isHidden())
        AddSteps({ui.BBAbout, ui.BBRecents, ui.BBHelp, ui.BBPrefs, ui.BBUpdate});
    AddSteps({ui.BBPicker, ui.BBWork, ui.CBgk, ui.BBToolMode, ui.BBShapeKind, ui.LabelSizeX, ui.LabelSizeY,
              ui.BBHasChanged, ui.BBUndo, ui.BBRedo, ui.BBInvert, ui.BBBlur, ui.BBSharper, ui.BBEraseMask,
              ui.BBVignette, ui.BBMirror, ui.RectColorToChange, ui.BBIndic, ui.RectSubStitutionColor,
              ui.OvalIntant, ui.OvalPerm, ui.BBGo, ui.CSliderH1, ui.RPickerMax, ui.RPicker, ui.RPickerMin});
    IndicatorModule::PrepareForRun(ui.IndicatorsOverLay_A);
}

void MW::LaunchIntroTour()
{
    CreateHelpIndicatorList_0();
    IndicatorModule::HelpIndicatorList->Launch();
}

// Starts the tour when none runs and ends the one that runs, the start-up
// hint included; it does not stop the tour first as the other buttons do.
void MW::BBZazizIrud_Action(platform::BevelButton&)
{
    const auto& thread = IndicatorModule::ListIndicatorThread;
    if (!thread || thread->State() != TListIndicatorThread::Running) {
        CreateHelpIndicatorList_1();
        IndicatorModule::HelpIndicatorList->Launch();
        return;
    }
    thread->Kill();
    controls_->IndicatorsOverLay_A->Stop();
}
