#include "app/base/AppShared.h"
#include "app/shell/AppObject.h"
#include "app/shell/AppVersion.h"
#include "effects/EffectDialogs.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/AutoLangModule.h"
#include "mainwindow/MW.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "update/SparkleModule.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QFileInfo>
#include <QTimer>

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    // Only the application's closing sequence ends the program.
    application.setQuitOnLastWindowClosed(false);
    AutoLangModule::InstallQtTranslations(application);
    platform::MessageBoxDialog::Install();
    platform::InstallFileIconProviderSource();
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
    engine.ShowAndCrop = [](const QString& path) { OpenSaveSharePict::ShowAndCrop(QFileInfo(path)); };
    engine.SaveIncones = [] { return OpenSaveSharePict::SaveIncones(); };
    engine.DelTempoFiles = [] { OpenSaveSharePict::DelTempoFiles(); };
    // The updater compares the feed's versions with this one.
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(AppVersion::MajorVersion)
                                                .arg(AppVersion::MinorVersion)
                                                .arg(AppVersion::BugVersion));
    SparkleModule::Register();

    // The editing window is built, opened and shown by the application's open
    // handler; the application owns it from then on.
    AppObject app([](QMenuBar* bar) { return &MW::Create(bar); });

    // The open handler runs inside the event loop; files named on the command
    // line (as a desktop file's %F passes them) follow it.
    const QStringList documents = application.arguments().mid(1);
    QTimer::singleShot(0, &app, [&app, documents] {
        app.Event_Open();
        for (const QString& path : documents)
            app.Event_OpenDocument(path);
    });
    const int status = application.exec();
    SparkleModule::Release();
    return status;
}
