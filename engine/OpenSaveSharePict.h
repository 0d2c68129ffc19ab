#pragma once

#include "engine/ControlStates.h"
#include "engine/blend/ColorBlend.h"
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"

#include <QList>
#include <QFileInfo>
#include <QImage>
#include <QRgb>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class MainWindowServices;
class PicList;

// The one editing state of the program and the engine's routines on it. The
// main window and the engine read and write the fields directly by name.
// Pictures are shared references; nullptr is "no picture".
namespace OpenSaveSharePict {

using platform::PictureRef;

// Canvas and working pictures.
extern int CanvasSize;
extern PictureRef CurrentPicture;      // the working colour picture
extern PictureRef CurrentMask;         // white transparent, black opaque
extern PictureRef ResultPicture;       // CurrentPicture through CurrentMask, as committed
extern PictureRef CroppedOriginal;
extern PictureRef CroppedOriginalMask;
extern PictureRef ThePict;             // the opened picture at full resolution
extern int ThePictReduction;           // pixels of the file on each side of a pixel of ThePict
extern PictureRef TheMask;             // its mask; none when the picture is opaque
extern std::shared_ptr<PicList> ListDimage; // the pictures read from the opened file

// Tool.
extern int ModeEraser;                 // 0 erase mask, 1 erase picture, 2 paint
extern int ModeShape;                  // 0 segment, 1 oval, 2 rectangle
extern int ToolSizeX, ToolSizeY;
extern bool WorkOn, PickerOn, TraitStart;

// Colours.
extern bool ColorsToMaskInited;
extern int Tolerance;                  // percent
extern int ToleranceRed, ToleranceGreen, ToleranceBlue;
extern int RedMin, RedMax, GreenMin, GreenMax, BlueMin, BlueMax;
extern bool SubstitutionColorDefined, ColorToChangeDefined;
extern bool WaitingForSubstitutionColor, WaitingForColorToChange;

// Crop.
extern bool ModeCropping;
extern int LTCropX, LTCropY, RBCropX, RBCropY, CropSize;
extern int CropXmin, CropXmax, CropYmin, CropYmax, CropLeft, CropTop;
extern double CropScale;
extern int DragSelect;

// Undo: the path, flag and mirror-height lists always end at the same state.
extern int StateIndex;
extern QString TempoFolder;            // absolute path of the undo folder; empty until made
extern QList<QString> TempoPathsMask, TempoPathsPict;
extern QList<bool> TempoPathsStates;
extern QList<int> TempoMirrorHeights; // LastMirrorHeight of each stored state

// Save.
extern QString PictFileShortName, GenericName;
extern int NbrSauvegardes;
extern bool StillCare, Abort;

// Effect settings.
extern int MaskType, MaskSmoothing, Aperture, CurrentRadius;
extern int MirrorHeight, LastMirrorHeight;
extern int BlurrHits, SharperHits;

// Phase flags.
extern bool PictureInMemory;
extern bool gSoft;

// --- The main window -------------------------------------------------------

// The window the engine works with; raises NilObjectException before StartUp.
MainWindowServices& MW();
// What the main window does when it opens: registers itself, sets CanvasSize
// from its available height, resets the state and sets the effect defaults.
void StartUp(MainWindowServices* window);

// --- Reset and undo folder -------------------------------------------------
void Init();
// The undo folder is made in Qt's temporary folder when that is usable, else
// in the first usable of the fallbacks; TempoFolder stays empty when none is.
void CreateTempoFolder();
// Removes the snapshots (Tamblorin_n, ZarvoPict_n) directly inside the folder.
void DelTempoFiles();
// Removes one snapshot file of the undo folder, the same way: a file of
// another folder, a folder and what a replaced undo folder holds stay.
void RemoveSnapshot(const QString& path);
// Tests: the fallbacks tried after Qt's temporary folder (nullopt: the
// system's temporary folder, then the user's cache).
void SetFallbackTempFoldersForTests(std::optional<QStringList> folders);

// --- Colour range and tool shape -------------------------------------------
void SetTolerance();
// Each channel within its bounds, both ends included. Inline: mask building
// and the fills test every pixel of the canvas.
inline bool IsAboutSameRed(QRgb c)
{
    const int red = (c >> 16) & 0xFF;
    return (RedMin <= red) & (red <= RedMax);
}
inline bool IsAboutSameGreen(QRgb c)
{
    const int green = (c >> 8) & 0xFF;
    return (GreenMin <= green) & (green <= GreenMax);
}
inline bool IsAboutSameBlue(QRgb c)
{
    const int blue = c & 0xFF;
    return (BlueMin <= blue) & (blue <= BlueMax);
}
// The one colour test of the engine. The three tests have no side effects, so
// all three are taken (no branch per channel).
inline bool ItIsAboutSameColorAsColorToBeMasked(QRgb c)
{
    return IsAboutSameRed(c) & IsAboutSameGreen(c) & IsAboutSameBlue(c);
}
void CheckXmin(int& v);
void CheckXmax(int& v);
void CheckYmin(int& v);
void CheckYMax(int& v);
void MaskNot(platform::Graphics& gPict, platform::Graphics& gMask, QRgb c, bool keep,
             int cx, int cy, int w, int h);

// --- Control update ----------------------------------------------------------
// The control states UpdateMW writes, from the state as it stands.
ControlStates ComputeControlStates();
void UpdateMW();
void ShowToolSize();
// The default tool (erase picture, segment, off, 20 x 20), shown on its controls.
void ResetToolDefaults();

// --- Commit and undo ---------------------------------------------------------
// Redraws CurrentPicture and CurrentMask into ResultPicture.
void RecomposeResult();
// The commit of an edit: a new backdrop, the composite rebuilt and shown, the
// unsaved-changes flag set, the controls updated and an undo state stored.
void CommitEdit();
void StoreForUndo();
// Shows state n; undo asks for StateIndex - 1, redo for StateIndex + 1, and
// both step over the states found lost before. A state that cannot be read
// is told with the file-error message of the file and changes nothing shown.
// The undo and redo buttons are offered while a state that way can still be
// restored.
void RestoreFromUndo(int n);

// --- Colour change -----------------------------------------------------------
void ChangeColor(platform::Graphics& g, QRgb c1, QRgb c2, int cx, int cy, int w, int h);
void Colorize(platform::Graphics& g, QRgb c, int cx, int cy, int w, int h);

// --- Mask effects ------------------------------------------------------------
QRgb InvertColor(QRgb c, bool avoidGrey);
void DoInvert(platform::Graphics& g, int w, int h, bool avoidGrey);
PictureRef Blurr(const platform::Picture& p);
PictureRef Sharpen(const platform::Picture& p);
void DoBlur();
void DoSharper();
void DoEraseMask(platform::Graphics& g, int w, int h);

// --- Vignette and mirror -----------------------------------------------------
void ApplyVignette(platform::Graphics& vignette, platform::Graphics& mask);
void ApplyMirror(platform::Graphics& mask);
// Their blend of two colours, GetColor and GetFactor: engine/blend/ColorBlend.h.

// --- Open and crop -------------------------------------------------------------
// The open command: the unsaved-changes question, the reset, the open-file
// dialog, the reading step, then the recent files and the preferences.
void LoadAndCrop();
// Reads an existing file into the crop phase. The caller has run Init.
void ShowAndCrop(const QFileInfo& file);
// Redraws the crop frame for DragSelect after clamping the corners.
void DrawCropRect();
// The frame's label: its side in the pixels of the file, as in "500x500".
QString CropLabel();
// Ends the crop phase: the framed square becomes the working picture and mask,
// stored as undo state 0.
void GetCroppedPicture();

// --- Icon-family save ------------------------------------------------------------
// The name and folder dialogs, then the 14 PNG files and the 28 JPEG files.
// True when the family was written: no dialog cancelled and no file failed
// (files the user chose to keep count as written).
bool SaveIncones();
// The working picture and its mask scaled to one size of the family.
struct ScaledIcon {
    QImage picture, mask;
};
// The family's sizes of one save, each scaled when first needed, so that
// both series share them.
class ScaledIcons {
public:
    // NilObjectException without a working picture or mask.
    const ScaledIcon& At(int size);

private:
    std::map<int, ScaledIcon> sizes_;
};
// The PNG of that size, the mask as its transparency. False when the file
// could not be written (the user was told): the save ends there.
[[nodiscard]] bool SavePNG(int size, const QString& name, const QFileInfo& folder, ScaledIcons& scaled);
// The picture and the mask of that size as two JPEG files (the name is not
// used). False when a file could not be written, as for SavePNG.
[[nodiscard]] bool SaveJPG(int size, const QString& name, const QFileInfo& folder, ScaledIcons& scaled);

// --- Fills -------------------------------------------------------------------------
// Makes transparent the pixels 4-connected to (x, y) in the colour range.
void FloodFill(int x, int y, platform::Graphics& gPict, platform::Graphics& gMask);
// Paints c over the pixels 4-connected to (x, y) in the colour range.
void ColorFill(int x, int y, platform::Graphics& gPict, QRgb c);

} // namespace OpenSaveSharePict
