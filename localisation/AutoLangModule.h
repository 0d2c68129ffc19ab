#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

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

// The leading integer of a text, 0 when there is none (the framework's Val).
int Val(QStringView text);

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
//
// The Preferences dialog's SetPrefsLangage fills its pop-up PPLangage with
// its signals blocked (QSignalBlocker): clear, PrefsLangageRows(), then
// PrefsLangageRow(Automatic, Langage), so that filling from code never counts
// as the user's choice.
bool ChoosePrefsLangageRow(int row);

// Loads Qt's own translation (qtbase) for the system locale once, so that the
// file, colour and page-setup dialogs speak the system's language. Returns
// whether a translation is installed.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace AutoLangModule
