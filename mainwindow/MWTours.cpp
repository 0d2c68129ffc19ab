// The window's two quick-help tours: the start-up hint at the quick-help
// button, and the tour of the controls that the button starts and ends.
#include "MW.h"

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
    IndicatorModule::SetIndicatorsParameters(content_);
    BBZazizIrud_->setToolTip(IndicatorModule::StrBBZazizIrudHelpTag);
    IndicatorModule::SetUpZazizIrud(BBZazizIrud_, 1);
    IndicatorModule::SetUpZazizIrud(IndicatorModule::StrZazizIrudUse, 8);
    IndicatorModule::ShowArrow(false);
    IndicatorModule::SetUpZazizIrud(BBZazizIrud_, 3);
    IndicatorModule::PrepareForRun(IndicatorsOverLay_A_);
}

void MW::CreateHelpIndicatorList_1()
{
    IndicatorModule::SetIndicatorsParameters(content_);
    IndicatorModule::IndicatorsParameters->WithArrow = true;
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    AddSteps({BBSaveAs_, BBGetCrop_, BBOpen_});
    // The lower left column only while there is no picture to edit.
    if (BBSaveAs_->isHidden())
        AddSteps({BBAbout_, BBRecents_, BBHelp_, BBPrefs_, BBUpdate_});
    AddSteps({BBPicker_, BBWork_, CBgk_, BBToolMode_, BBShapeKind_, LabelSizeX_, LabelSizeY_,
              BBHasChanged_, BBUndo_, BBRedo_, BBInvert_, BBBlur_, BBSharper_, BBEraseMask_,
              BBVignette_, BBMirror_, RectColorToChange_, BBIndic_, RectSubStitutionColor_,
              OvalIntant_, OvalPerm_, BBGo_, CSliderH1_, RPickerMax_, RPicker_, RPickerMin_});
    IndicatorModule::PrepareForRun(IndicatorsOverLay_A_);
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
    IndicatorsOverLay_A_->Stop();
}
