#pragma once

#include <QList>
#include <QString>
#include <functional>

// The texts of the editor: messages and menu items of the image engine, the
// main window and the effect dialogs, and the help tags, captions and titles
// of the editor's windows. All empty until the first language is applied;
// written by SetLangageMask alone.
namespace RiravMask {

extern QString StrThisKind1, StrThisKind2;          // unreadable file kind, around its extension
extern QString StrTheFile, StrAlreadyExist;         // overwrite question, around the file name
extern QString StrTolerance;                        // caption of MW.LabelTolerance
extern QString StrReducedWorkSpace;                 // start of the small-screen warning
extern QString StrSaveTempo;                        // an undo file cannot be written
extern QString StrRecentFilesLost;                  // before the recent-files list is emptied
extern QString StrSubstitutionColorChoice, StrSelectColorToChange; // colour-choice question
extern QString StrEraseImage, StrEraseMask;         // canvas contextual menu
extern QString StrCM00, StrCM01, StrCM02, StrCM03, StrCM04;
extern QString StrVignetteTitre;                    // vignette dialog's title when shown
extern QString StrCannotReadThisPictureFile;
extern QString StrModeErasePicture, StrModeEraseMask, StrModePainting; // tool-kind menu

// The editor's windows, in the order in which SetLangageMask reaches them.
enum class EditorWindow { MW, AskForGenericName, WVignette, WMirror, WChooseColor };

// The framework property of a control (or of the window) that a text goes to.
enum class TextProperty { Title, Text, Caption, HelpTag };

struct WindowText {
    QString control;  // the control's name; empty for the window itself
    TextProperty property;
    QString text;     // in the current language
};

// The texts of the current language for a window's controls, in table order:
//   MW                HelpTag of BBOpen, BBSaveAs, BBGetCrop, BBPicker, BBWork,
//                     CBgk, BBToolMode, BBShapeKind, BBHasChanged, BBUndo,
//                     BBRedo, BBBlur, BBSharper, BBVignette (= StrVignetteTitre),
//                     BBInvert, BBGo, BBHelp, BBUpdate, BBPrefs, BBAbout,
//                     BBRecents, OvalIntant, OvalPerm, BBMirror,
//                     RectColorToChange, RectSubStitutionColor, BBIndic,
//                     CSliderH1, RPickerMax, RPicker, RPickerMin, LabelSizeX,
//                     LabelSizeY, BBEraseMask
//   AskForGenericName STNameChoice.Text, the window's Title
//   WVignette         the window's Title; HelpTag of CSliderH3, CSliderH2,
//                     BBCircleSharp, BBCircleSmooth, BBSquareSharp,
//                     BBSquareSmooth, BBInvert
//   WMirror           the window's Title, CBSquize.Caption; HelpTag of
//                     XRectSubStitutionColor, CSliderV1, CBSquize
//   WChooseColor      the window's Title, PBIndrawing.Caption, PBArbitrary.Caption
// Empty texts before the first language.
QList<WindowText> WindowTexts(EditorWindow window);
// One of them; "" when the window has no such text.
QString WindowTextOf(EditorWindow window, QStringView control, TextProperty property);

// Each editor window registers, when it is built (or at start-up), the routine
// that reaches it through its accessor (creating it hidden the first time)
// and copies WindowTexts(window) onto its controls. SetLangageMask calls the
// registered routines after it has set the texts, in the order of
// EditorWindow; an unregistered window is skipped.
void SetWindowLanguageRoutine(EditorWindow window, std::function<void()> routine);

// Applies RiravBasic::Langage to the texts above and calls the windows'
// routines; for a value outside 0..2 it changes nothing and calls none.
void SetLangageMask();

} // namespace RiravMask
