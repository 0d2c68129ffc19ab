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
    IndicatorModule::SetIndicatorsParameters(controls_->content);
    IndicatorModule::IndicatorsParameters->WithArrow = true;
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    AddSteps({controls_->BBSaveAs, controls_->BBGetCrop, controls_->BBOpen});
    // The lower left column only while there is no picture to edit.
    if (controls_->BBSaveAs->isHidden())
        AddSteps({controls_->BBAbout, controls_->BBRecents, controls_->BBHelp, controls_->BBPrefs, controls_->BBUpdate});
    AddSteps({controls_->BBPicker, controls_->BBWork, controls_->CBgk, controls_->BBToolMode, controls_->BBShapeKind, controls_->LabelSizeX, controls_->LabelSizeY,
              controls_->BBHasChanged, controls_->BBUndo, controls_->BBRedo, controls_->BBInvert, controls_->BBBlur, controls_->BBSharper, controls_->BBEraseMask,
              controls_->BBVignette, controls_->BBMirror, controls_->RectColorToChange, controls_->BBIndic, controls_->RectSubStitutionColor,
              controls_->OvalIntant, controls_->OvalPerm, controls_->BBGo, controls_->CSliderH1, controls_->RPickerMax, controls_->RPicker, controls_->RPickerMin});
    IndicatorModule::PrepareForRun(controls_->IndicatorsOverLay_A);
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
