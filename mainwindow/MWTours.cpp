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
    IndicatorModule::SetIndicatorsParameters(Content());
    BBZazizIrud()->setToolTip(IndicatorModule::StrBBZazizIrudHelpTag);
    IndicatorModule::SetUpZazizIrud(BBZazizIrud(), 1);
    IndicatorModule::SetUpZazizIrud(IndicatorModule::StrZazizIrudUse, 8);
    IndicatorModule::ShowArrow(false);
    IndicatorModule::SetUpZazizIrud(BBZazizIrud(), 3);
    IndicatorModule::PrepareForRun(IndicatorsOverLay_A());
}

void MW::CreateHelpIndicatorList_1()
{
    IndicatorModule::SetIndicatorsParameters(Content());
    IndicatorModule::IndicatorsParameters->WithArrow = true;
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    AddSteps({BBSaveAs(), BBGetCrop(), BBOpen()});
    // The lower left column only while there is no picture to edit.
    if (BBSaveAs()->isHidden())
        AddSteps({BBAbout(), BBRecents(), BBHelp(), BBPrefs(), BBUpdate()});
    AddSteps({BBPicker(), BBWork(), CBgk(), BBToolMode(), BBShapeKind(), LabelSizeX(), LabelSizeY(),
              BBHasChanged(), BBUndo(), BBRedo(), BBInvert(), BBBlur(), BBSharper(), BBEraseMask(),
              BBVignette(), BBMirror(), RectColorToChange(), BBIndic(), RectSubStitutionColor(),
              OvalIntant(), OvalPerm(), BBGo(), CSliderH1(), RPickerMax(), RPicker(), RPickerMin()});
    IndicatorModule::PrepareForRun(IndicatorsOverLay_A());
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
    IndicatorsOverLay_A()->Stop();
}
