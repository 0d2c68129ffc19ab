// The command buttons and the tolerance slider: each stops a running tour,
// then runs one routine of the engine or of the application.
#include "MWControls.h"

#include "appstate/AppShared.h"
#include "controls/CSliderH.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QTimer>

using namespace OpenSaveSharePict;

namespace {

// An empty std::function throws std::bad_function_call when called, so a hook that App() leaves
// unset turns its button into a no-op.
void Call(const std::function<void()>& routine)
{
    if (routine)
        routine();
}

} // namespace

// Raises engineBusy_ for as long as the routine runs. It is a count, not a flag, so a routine that
// comes back here takes it from 1 to 2 and back to 1, and the outer run still reads as busy.
// Unlike Call, this does not test for an empty routine.
void MW::RunEngine(const std::function<void()>& routine)
{
    ++engineBusy_;
    // The destructor lowers the count on a normal return and when an exception leaves the routine;
    // a plain decrement after the call would miss the second case.
    struct Lower { int& busy; ~Lower() { --busy; } } lower{engineBusy_};
    routine();
}

void MW::BBOpen_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] { LoadAndCrop(); });
}

void MW::BBGo_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    PickerOn = false;
    // The masking walks a rectangle for the rectangle shape: the whole mask.
    const int shape = ModeShape;
    // Set before the mask is walked and kept through CommitShow. The user's own shape comes back
    // before CommitStore, so the order of these steps decides which shape each of them sees.
    ModeShape = 2;
    SetBBShape();
    RunEngine([this] {
        platform::Picture& mask = platform::Deref(CurrentMask);
        platform::Graphics gPict = platform::Deref(CurrentPicture).graphics();
        platform::Graphics gMask = mask.graphics();
        MaskNot(gPict, gMask, RPickerColor(), true, platform::Int(mask.width() / 2.0),
                platform::Int(mask.height() / 2.0), mask.width(), mask.height());
    });
    CommitShow();
    ModeShape = shape;
    SetBBShape();
    CommitStore();
}

void MW::CSliderH1_ValueChanged(CSliderH&, double value)
{
    IndicatorModule::StopIndicator();
    // SetTolerance takes no argument, so the global must hold the new whole number before the
    // call.
    Tolerance = platform::Int(value);
    SetTolerance();
}

void MW::BBInvert_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] {
        platform::Graphics g = platform::Deref(CurrentMask).graphics();
        DoInvert(g, OpenSaveSharePict::CanvasSize, OpenSaveSharePict::CanvasSize, false);
    });
    // Runs after RunEngine has returned, so engineBusy_ is already lowered again when the edit is
    // committed.
    CommitEdit();
}

void MW::BBBlur_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] { DoBlur(); });
}

void MW::BBSharper_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] { DoSharper(); });
}

void MW::BBEraseMask_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    const platform::Picture& picture = platform::Deref(CurrentPicture);
    platform::Graphics g = platform::Deref(CurrentMask).graphics();
    // The erased area takes its size from the picture, although the drawing goes into the mask.
    DoEraseMask(g, picture.width(), picture.height());
    CommitEdit();
}

void MW::BBUndo_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    // Undo and redo are the same restore, one step to either side: with StateIndex at 3, undo asks
    // for state 2 and redo for state 4.
    RunEngine([] { RestoreFromUndo(StateIndex - 1); });
}

void MW::BBRedo_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] { RestoreFromUndo(StateIndex + 1); });
}

void MW::BBGetCrop_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    RunEngine([] { GetCroppedPicture(); });
}

void MW::BBSaveAs_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    // The picker and the tool end before the save's dialogs.
    SwitchToolsOff();
    RunEngine([] { SaveIncones(); });
}

void MW::BBUpdate_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    // The application's own routines go through Call and leave engineBusy_ alone; only engine work
    // raises it.
    Call(App().Update.VerifieMiseAJour);
}

void MW::BBPrefs_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    Call(App().DoPrefs);
}

void MW::BBHelp_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    Call(App().DoHelp);
}

void MW::BBAbout_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    Call(App().ShowAboutDlg);
}

// The recent-files window, centred over this window, shown modally.
void MW::BBRecents_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    Call(App().Recents.ShowWRecents);
}

