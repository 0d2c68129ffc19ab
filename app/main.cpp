#include "app/base/AppShared.h"
#include "app/shell/AppObject.h"
#include "app/shell/AppVersion.h"
#include "app/shell/StandInMainWindow.h"
#include "localisation/AutoLangModule.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileIconProviderSource.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "update/SparkleModule.h"

#include <QTimer>

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    // Only the application's closing sequence ends the program.
    application.setQuitOnLastWindowClosed(false);
    AutoLangModule::InstallQtTranslations(application);
    platform::MessageBoxDialog::Install();
    platform::InstallFileIconProviderSource();
    // The updater compares the feed's versions with this one.
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(AppVersion::MajorVersion)
                                                .arg(AppVersion::MinorVersion)
                                                .arg(AppVersion::BugVersion));
    SparkleModule::Register();

    AppObject app([](QMenuBar* bar) {
        auto* window = new StandInMainWindow(bar);
        window->CancelClose = [] { return App().DoClose && App().DoClose(); };
        return window;
    });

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
