#pragma once

#include <QString>
#include <memory>

class PrefsLineReader;
class QTextStream;
class TSUUpdater;

// The update check: loads the update framework from "Sparkle.framework"
// beside the executable, creates the one updater, checks at start when the
// preference asks for it and on the user's command, owns the two
// check-at-start lines of the preferences file and every text of the check.
namespace SparkleModule {

// The framework is loaded and the updater may be used.
extern bool gSparkleOn;
// The one updater, made by InitSparkle after a successful load.
extern std::unique_ptr<TSUUpdater> Sparkle;
// Cleared when the version comparison meets badly formed texts; read by nothing.
extern bool AfficheSiUpToDate;
// The check-at-start preference; the application keeps it (App().Update.CheckAtStart).
bool& CheckAtStart();

// Never assigned: only joined into StrWarningDowload.
extern const QString SetupName;

// Texts of the current language, empty until SetLangageSparkle first runs
// with a known language.
extern QString StrSparkleInitError, StrYourApp, StrUptoDate, StrNewerVersion, StrOf,
    StrwWishUpdate, StrNotWebConnected, StrVersionNumbers, StrBadFormat, StrOr,
    StrErrorInCompression, StrWebPatient, StrNotFound, StrWarningDowload, StrWarningForUpdate,
    StrTheSearch, StrNotASuccess, StrDescriptionFile, StrWasNotFound;
// Captions that go onto controls of other windows.
extern QString MenuCheckUpdateText, CBUpdAtStartCaption;

// Loads the framework, creates the updater, runs the check at start. Once, late in start-up.
void InitSparkle();
// One check on demand; userAsked picks the full check over the quiet one.
void CheckUpdate(bool userAsked);
// The user's command to check for updates (menu item, main window's button).
void VerifieMiseAJour();
// The two lines "CheckAtStart" and "true"/"false".
void WriteCheckStartPrefs(QTextStream& out);
// Reads two lines; the second sets CheckAtStart (true only for "true").
void ReadCheckStartPrefs(PrefsLineReader& in);
// Sets every text and caption of the update check for RiravBasic::Langage.
void SetLangageSparkle();

// Wires the module into the application: its hooks and its language routine.
void Register();
// Program end: the updater and every text are released.
void Release();

// The folder that holds the executable, where "Sparkle.framework" is looked
// for; tests point it elsewhere. Empty restores the running executable's folder.
void SetExecutableFolder(const QString& folder);

} // namespace SparkleModule
