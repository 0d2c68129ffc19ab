/*
 * Connects the subsystems through hooks in the shared application state before the application
 * object exists, then makes that object. The hooks are mostly small functions that look up their
 * target when called, so they can be set before the editing window is made. The updater is
 * registered here and let go in ReleaseProgram, after the event loop has ended.
 */
#include "Program.h"

#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "app/shell/AppVersion.h"
#include "effects/EffectDialogs.h"
#include "engine/OpenSaveSharePict.h"
#include "mainwindow/MW.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/OpenWaitWindow.h"
#include "update/SparkleModule.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QApplication>
#include <QFileInfo>

std::unique_ptr<AppObject> BuildProgram(QApplication& application)
{
    platform::MessageBoxDialog::Install();
    platform::InstallFileIconProviderSource();
    // The window is looked up at each call, because none exists yet at this point.
    platform::OpenWaitWindow::Install([]() -> QWidget* { return MW::Existing(); });
    IndicatorModule::RegisterLanguageRoutine();
    RegisterEffectDialogsLanguage();
    App().QuickHelp.StopIndicator = [] { IndicatorModule::StopIndicator(); };
    App().QuickHelp.LaunchIntroTour = [] {
        if (MW* window = MW::Existing())
            window->LaunchIntroTour();
    };
    // The engine's routines that the application object calls.
    EngineHooks& engine = App().Engine;
    engine.Init = [] { OpenSaveSharePict::Init(); };
    // The hook takes a plain path, and the QFileInfo the engine needs is made here.
    engine.ShowAndCrop = [](const QString& path) { OpenSaveSharePict::ShowAndCrop(QFileInfo(path)); };
    engine.SaveIncones = [] { return OpenSaveSharePict::SaveIncones(); };
    engine.DelTempoFiles = [] { OpenSaveSharePict::DelTempoFiles(); };
    // The updater compares the feed's versions with this one.
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(AppVersion::MajorVersion)
                                                .arg(AppVersion::MinorVersion)
                                                .arg(AppVersion::BugVersion));
    // Comes after setApplicationVersion, so the version is in place when the updater registers.
    SparkleModule::Register();

    // The editing window is built, opened and shown by the application's open
    // handler; the application owns it from then on.
    return std::make_unique<AppObject>([](QMenuBar* bar) { return &MW::Create(bar); });
}

void ReleaseProgram()
{
    SparkleModule::Release();
}
