// The vignette and mirror buttons: their dialogs run over the window and, when
// accepted, the effect is committed as one edit.
#include "MWControls.h"

#include "effects/EffectRuns.h"
#include "effects/EffectsHost.h"
#include "effects/WMirror.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "zazizirud/tour/IndicatorModule.h"

using namespace OpenSaveSharePict;

// Registers a callback rather than a snapshot, so geometry, canvas size and tool tip are read
// afresh at each call. It captures this and so must not be called after the window is gone.
void MW::RegisterEffectsView()
{
    EffectsHost::SetMainWindowView([this] {
        return EffectsHost::MainWindowView{ContentGeometry(), controls_->CCnvs->size(),
                                           controls_->BBZazizIrud->toolTip()};
    });
}

// PickerOffSteps stops the overlay timer but leaves WorkOn alone, so it is cleared here. SetBBWork
// comes last because it picks the button's icon from WorkOn.
void MW::SwitchToolsOff()
{
    PickerOffSteps();
    WorkOn = false;
    SetBBWork();
}

void MW::BBVignette_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    SwitchToolsOff();
    RunEngine([this] {
        // A false result skips the commit, so a cancelled dialog records no edit.
        if (EffectRuns::RunVignette())
            CommitEdit();
    });
}

void MW::BBMirror_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    SwitchToolsOff();
    RunEngine([this] {
        if (EffectRuns::RunMirror())
            CommitEdit();
    });
}

void MW::SetMirrorSubstitutionColorDefined(bool defined)
{
    WMirror::Instance().XSubstitutionColorDefined = defined;
}
