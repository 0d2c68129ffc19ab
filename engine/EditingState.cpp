/*
 * Defines the state shared by the engine's editing code and gives it its starting values. StartUp
 * stores the window pointer, derives the canvas size and calls Init, which drops the picture
 * state, resets tools and tolerance, and refreshes the controls. These steps reach the window
 * through MW(), which raises while none is registered, so StartUp must run first.
 */
#include "engine/OpenSaveSharePict.h"

#include "engine/MainWindowServices.h"
#include "localisation/RiravMask.h"
#include "platform/core/NilObjectException.h"

namespace OpenSaveSharePict {

int CanvasSize = 0;
PictureRef CurrentPicture, CurrentMask, ResultPicture, CroppedOriginal, CroppedOriginalMask;
PictureRef ThePict, TheMask;
// CropLabel multiplies by this, so 1 leaves the size unscaled.
int ThePictReduction = 1;
std::shared_ptr<PicList> ListDimage;

int ModeEraser = 0, ModeShape = 0, ToolSizeX = 0, ToolSizeY = 0;
bool WorkOn = false, PickerOn = false, TraitStart = false;

bool ColorsToMaskInited = false;
int Tolerance = 0;
int ToleranceRed = 0, ToleranceGreen = 0, ToleranceBlue = 0;
int RedMin = 0, RedMax = 0, GreenMin = 0, GreenMax = 0, BlueMin = 0, BlueMax = 0;
bool SubstitutionColorDefined = false, ColorToChangeDefined = false;
bool WaitingForSubstitutionColor = false, WaitingForColorToChange = false;

bool ModeCropping = false;
int LTCropX = 0, LTCropY = 0, RBCropX = 0, RBCropY = 0, CropSize = 0;
int CropXmin = 0, CropXmax = 0, CropYmin = 0, CropYmax = 0, CropLeft = 0, CropTop = 0;
double CropScale = 0.0;
int DragSelect = 0;

int StateIndex = 0;
QString TempoFolder;
QList<QString> TempoPathsMask, TempoPathsPict;
QList<bool> TempoPathsStates;
QList<int> TempoMirrorHeights;

QString PictFileShortName, GenericName;
int NbrSauvegardes = 0;
bool StillCare = false, Abort = false;

int MaskType = 0, MaskSmoothing = 0, Aperture = 0, CurrentRadius = 0;
int MirrorHeight = 0, LastMirrorHeight = 0;
int BlurrHits = 0, SharperHits = 0;

bool PictureInMemory = false;
bool gSoft = true;

namespace {

// Not owned: the window must outlive every call to MW().
MainWindowServices* mainWindow = nullptr;

// The window's height; a smaller screen shrinks the canvas by the room the
// controls around it take.
constexpr int kWindowHeight = 650;
constexpr int kRoomAroundCanvas = 138;
constexpr int kFullCanvas = 512;

} // namespace

MainWindowServices& MW()
{
    return platform::Deref(mainWindow, "main window not registered");
}

// The window is dereferenced directly, so it must not be null.
void StartUp(MainWindowServices* window)
{
    mainWindow = window;
    // A height of 600 gives a canvas of 462; 650 or more gives 512.
    CanvasSize = window->MWHeightMax < kWindowHeight ? window->MWHeightMax - kRoomAroundCanvas
                                                     : kFullCanvas;
    Init();
    MirrorHeight = 128;
    UpdateMW();
    WaitingForSubstitutionColor = false;
    WaitingForColorToChange = false;
    // Must follow UpdateMW, which has just set this to false because Init left no picture in
    // memory.
    SubstitutionColorDefined = true;
    ColorToChangeDefined = false;
    MaskType = 1;
    MaskSmoothing = 1;
    Aperture = 95;
    CurrentRadius = 50;
}

void ResetToolDefaults()
{
    ModeEraser = 1;
    ModeShape = 0;
    WorkOn = false;
    ToolSizeX = 20;
    ToolSizeY = 20;
    // Comes after the shape and sizes, which it draws from.
    ShowToolSize();
    MainWindowServices& mw = MW();
    mw.SetBBWork();
    mw.SetToolMode();
    mw.SetBBShape();
}

void Init()
{
    MainWindowServices& mw = MW();
    // Cleared early so that the closing UpdateMW hides and disables the editing tools.
    PictureInMemory = false;
    // The picker ends with the picture; left on, it would go on following
    // the pointer over the empty canvas or the next crop frame.
    mw.PickerOffSteps();
    mw.BgkTransparentOn = true;
    mw.BgkColor = 0x000000;
    mw.SetBGKColor();
    mw.CLS();
    mw.SetLabelColorText(QString());
    mw.SetLabelToleranceText(RiravMask::StrTolerance);
    ResetToolDefaults();
    Tolerance = 5;
    // Returns at once while ColorsToMaskInited is false; the new tolerance then waits for a later
    // call.
    SetTolerance();
    CreateTempoFolder();
    if (!TempoFolder.isEmpty())
        DelTempoFiles();
    UpdateMW();
}

} // namespace OpenSaveSharePict
