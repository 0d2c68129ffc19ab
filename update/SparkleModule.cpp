/*
 * Runs the update check from loading the framework to releasing the updater. Register hooks the
 * routines into the application, and InitSparkle must then succeed before CheckUpdate can reach an
 * updater. gSparkleOn and Sparkle carry the outcome between those calls. Framework exceptions
 * become message boxes inside each routine, while other exceptions pass to the caller.
 */
#include "SparkleModule.h"

#include "SparkleTexts.h"
#include "TSUUpdater.h"

#include "appstate/AppShared.h"
#include "appstate/PrefsLineReader.h"
#include "app/shell/MainMenuBar.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/NetworkInterfaces.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace SparkleModule {

bool gSparkleOn = false;
// The header only forward-declares TSUUpdater; destroying the updater needs the full type included
// here.
std::unique_ptr<TSUUpdater> Sparkle;
bool AfficheSiUpToDate = false;
const QString SetupName;

namespace {

QString& executableFolderOverride()
{
    // A function-local static is built on first use, so the override can be set at any time, even
    // during static initialisation.
    static QString folder;
    return folder;
}

QString executableFolder()
{
    const QString& chosen = executableFolderOverride();
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
}

// The update framework's exceptions end the routine with their message;
// every other exception goes on to the caller.
template <typename Routine>
void withFrameworkHandler(Routine routine)
{
    try {
        routine();
    } catch (const platform::UpdateFrameworkException& error) {
        platform::MsgBox(error.Message());
    }
}

} // namespace

bool& CheckAtStart()
{
    return App().Update.CheckAtStart;
}

void SetExecutableFolder(const QString& folder)
{
    executableFolderOverride() = folder;
}

void InitSparkle()
{
    gSparkleOn = true;
    withFrameworkHandler([] {
        const QString folder = executableFolder();
        // Only an executable folder that cannot be found gives no item; a
        // missing "Sparkle.framework" is an item that the framework fails to load.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            gSparkleOn = false;
            platform::MsgBox(QStringLiteral("Nil folder item"));
            return;
        }
        const QFileInfo item(QDir(folder).filePath(QStringLiteral("Sparkle.framework")));
        if (!platform::SUUpdater::LoadFramework(item)) {
            platform::MsgBox(StrSparkleInitError);
            gSparkleOn = false;
            return;
        }
        // If this throws, gSparkleOn stays true with no updater behind it, so the flag alone does
        // not prove that Sparkle is set.
        Sparkle = std::make_unique<TSUUpdater>();
        Sparkle->CheckVersion();
        if (CheckAtStart()) {
            platform::MsgBox(StrWarningForUpdate);
            Sparkle->checkForUpdates();
        }
        // Reached only after a successful load and when no exception came from the check above.
        platform::Deref(MenuCheckUpdate(), "MenuCheckUpdate").setVisible(gSparkleOn);
    });
}

void CheckUpdate(bool userAsked)
{
    withFrameworkHandler([userAsked] {
        // The network is tested first, so without a connection neither the warning nor the updater
        // is reached.
        if (!platform::IsNetworkConnected()) {
            platform::MsgBox(StrNotWebConnected);
            return;
        }
        platform::MsgBox(StrWarningForUpdate);
        if (gSparkleOn) {
            // Loaded but no updater (a framework failure while making it):
            // the application's handler of unexpected errors reports it.
            TSUUpdater& updater = platform::Deref(Sparkle, "the updater");
            if (userAsked)
                updater.checkForUpdates();
            else
                updater.checkForUpdateInformation();
            return;
        }
        // The hook is optional and is tested before the call.
        if (App().GetNetworkInterface)
            App().GetNetworkInterface();
        platform::MsgBox(StrSparkleInitError);
    });
}

void VerifieMiseAJour()
{
    // CheckUpdate has its own handler, which shows a framework error first, so one failure gives
    // one message.
    withFrameworkHandler([] { CheckUpdate(true); });
}

void WriteCheckStartPrefs(QTextStream& out)
{
    // ReadCheckStartPrefs consumes exactly these two lines; a change to their number must be made
    // in both routines.
    out << "CheckAtStart\n" << (CheckAtStart() ? "true" : "false") << '\n';
}

void ReadCheckStartPrefs(PrefsLineReader& in)
{
    in.ReadLine();  // the label, whatever it holds
    // The comparison is exact: "True", "1" or an empty line all switch the check off.
    CheckAtStart() = in.ReadLine() == QStringLiteral("true");
}

void Register()
{
    UpdateHooks& hooks = App().Update;
    hooks.InitSparkle = InitSparkle;
    hooks.VerifieMiseAJour = VerifieMiseAJour;
    hooks.ReadCheckStartPrefs = ReadCheckStartPrefs;
    hooks.WriteCheckStartPrefs = WriteCheckStartPrefs;
    // The texts are filled through RiravBasic's language routine, not by InitSparkle.
    RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Sparkle, SetLangageSparkle);
}

void Release()
{
    // After this CheckUpdate takes its not-loaded path. The hooks and the folder override stay
    // set.
    Sparkle.reset();
    gSparkleOn = false;
    AfficheSiUpToDate = false;
    ReleaseTexts();
}

} // namespace SparkleModule
