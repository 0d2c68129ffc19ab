#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The texts of the application shell, the current interface language and the
// routine that applies a language to every text of the program.
//
// Every text is a module string, empty until SetLangage first runs with a
// language of 0, 1 or 2, and written by SetLangage alone; readers take it at
// the moment they show it. Texts that belong on controls (menu items, the
// About and Preferences dialogs) are held here too: the windows copy them onto
// their controls from the routines they register below, because this library
// knows no window.
namespace RiravBasic {

// The current interface language: 0 English, 1 French, 2 German.
extern int Langage;

// The platform's line end, used inside composed texts.
QString EndOfLine();

// --- Web site, help document and About-dialog notice ----------------------
extern QString WebFolder;        // "Tamblorin"
extern QString ZarvoSiteURL;     // site base address + "/index.html"
extern QString ZarvoSiteMail;    // "mailto:" + contact address
extern QString HelpFileName;     // local help document, in Resources/Documentation Mac/
extern QString URLHelpFileName;  // the same document on the web site
extern QString STCopyrightText;  // notice of years and author

// --- Message-box result codes and the push-button height of dialogs -------
extern int OKPressed, CancelPressed, AbortPressed, RetryPressed, IgnorePressed, YesPressed,
    NoPressed;
extern int PBHeight;

// --- Module strings of the application shell -----------------------------
extern QString AboutDlgTitle, STVersionText, STLocalIPText, STUpdateText, AboutStr;
extern QString PrefsDlgTitle, STLangageText;
extern QString AutomaticLangage, EnglishLangage, FrenchLangage, GermanLangage;
extern QString GBScalingCaption, MMUnits, InchesUnits;
extern QString STOrientationText, CBOrientationPortrait, CBOrientationLandscape;
extern QString StrOk, StrCancel;
extern QString LastWarningBeforeLiving, StrNoSaveWarning, StrSave, StrNoSave;
extern QString StrDestDoesNotExistError, StrFileNotFound, StrAccessDenied, StrNotEnoughMemory,
    StrFileInUse, StrInvalidName, UnKnownError;
extern QString UnableToOpenFile, LookFileOnTheWeb, ReadFileError;
// The title of the program's own window for the user guide.
extern QString HelpViewerTitle;
extern QString Warning, StrVeryBadError;

// --- Texts that go onto controls of the shell ----------------------------
// The About dialog's labels STemailTo ("Suggestions and comments, write to:")
// and STmailName (the contact name).
extern QString STemailTo, STmailName;

// The text of a menu item by the item's name (FichierMenu, FilePrtOptions,
// EditMenu, EditUndo, EditCut, EditCopy, EditPaste, EditEffacer,
// EditSelectAll, AideMenu, MenuTools, MenuShowHideTools, AideApropos,
// AidePreferences, AideHelp); empty for another name or before the first
// language. French FichierMenu is "&Fichier": the ampersand is part of it.
QString MenuText(QStringView itemName);
// Those names, in the order above.
QStringList MenuItemNames();

// --- The language routine --------------------------------------------------
// The language routines that other subsystems own. SetLangage calls them at
// its end, in this order; each reads Langage itself and changes nothing for a
// value outside 0..2. Mask starts as RiravMask::SetLangageMask.
enum class LanguageRoutine { Sparkle, Recent, Mask, Indicators };
void SetLanguageRoutine(LanguageRoutine which, std::function<void()> routine);

// The shell's windows put the texts above onto their controls from routines
// they register here at start-up, before the first SetLangage; each routine reaches its window through the window's
// accessor (creating it hidden, so the first run of SetLangage creates the
// About and Preferences dialogs) and copies the texts. SetLangage calls them:
//   AboutDlgContact  in the common first steps, for every Langage:
//                    About dialog's STmailName.Text = STmailName.
//   MenuBar          in the language branch (0..2 only), after the texts:
//                    every menu item's Text = MenuText(item name).
//   AboutDlgEmailTo  in the language branch (0..2 only), right after MenuBar:
//                    About dialog's STemailTo.Text = STemailTo.
//   PrefsDlgButtons  in the common last steps, for every Langage:
//                    Preferences dialog's PBOk.Caption = StrOk,
//                    PBCancel.Caption = StrCancel.
// An unregistered routine is skipped.
enum class ShellWindowRoutine { AboutDlgContact, MenuBar, AboutDlgEmailTo, PrefsDlgButtons };
void SetShellWindowRoutine(ShellWindowRoutine which, std::function<void()> routine);

// Applies Langage to every text of the program: the common steps (help names,
// web addresses, result codes, PBHeight), the texts of the language when
// Langage is 0, 1 or 2, then the four language routines.
void SetLangage();

// --- File names ------------------------------------------------------------
// A name is a list of fields separated by "."; empty fields count.
// The last field when there are at least two, else "". Case is kept.
QString GetExtension(const QString& name);
// The fields before the last one, joined without the dots ("a.b.png" gives
// "ab"); "" when there are fewer than two fields.
QString GetNameWithoutExtension(const QString& name);

} // namespace RiravBasic
