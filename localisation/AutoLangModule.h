#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The automatic choice of the interface language from the system's language,
// and the logic of the Preferences dialog's language pop-up.
namespace AutoLangModule {

// The last automatic language worked out by GetAutomaticLangage.
extern int AutoLangage;
// The interface language follows the system (kept in the preferences file).
extern bool Automatic;

// The decimal code of the interface language for the system's first UI
// language: "1" French, "2" German, "0" English and every other language.
QString kAutoLangage();
// The same for a given list of UI languages (BCP 47 names, "fr-FR", "de").
QString kAutoLangage(const QStringList& uiLanguages);

// AutoLangage = Val(kAutoLangage()); Automatic = true; returns AutoLangage.
// Langage is left to the caller.
int GetAutomaticLangage();

// The rows of the language pop-up in the current language: Automatic,
// English, French, German.
QStringList PrefsLangageRows();
// The row to select: 0 when automatic, else langage + 1; -1 (no row) when
// langage is outside 0..2.
int PrefsLangageRow(bool automatic, int langage);
// The pop-up's choice of a row: row 0 sets Automatic and Langage =
// Val(kAutoLangage()), rows 1..3 clear Automatic and set Langage = row - 1;
// any other row changes nothing. Returns whether something was set. The
// caller then runs RiravBasic::SetLangage.
bool ChoosePrefsLangageRow(int row);

// The Preferences dialog registers at start-up how it fills its pop-up
// PPLangage: reach the dialog through its accessor, then, with the pop-up's
// signals blocked (QSignalBlocker) so that filling from code never counts as
// the user's choice, remove every row, add rows, select row selected (none
// for -1).
using PrefsLangagePopupFiller = std::function<void(const QStringList& rows, int selected)>;
void SetPrefsLangagePopupFiller(PrefsLangagePopupFiller filler);
// Fills the pop-up with PrefsLangageRows() and selects
// PrefsLangageRow(Automatic, Langage); nothing without a filler.
void SetPrefsLangage();

// Makes Qt's own texts (file, folder, colour and page-setup dialogs, the
// standard buttons) and the default locale follow the interface language:
// replaces the installed Qt translation by qtbase_fr or qtbase_de, none for
// English. Run by every application of a language; a language outside 0..2
// changes nothing. Returns whether a Qt translation is installed afterwards.
bool InstallQtTranslations(int language);

} // namespace AutoLangModule
