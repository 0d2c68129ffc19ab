#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "platform/widgets/Application.h"

#include <QTimer>

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    // Only the application's closing sequence ends the program.
    application.setQuitOnLastWindowClosed(false);
    const std::unique_ptr<AppObject> app = BuildProgram(application);

    // The open handler runs inside the event loop; files named on the command
    // line (as a desktop file's %F passes them) follow it once the window is drawn.
    const QList<platform::CommandLineFile> documents = application.CommandLineFiles();
    QTimer::singleShot(0, app.get(), [&app, documents] {
        app->Event_Open();
        app->OpenOnceDrawn(documents);
    });
    const int status = application.exec();
    ReleaseProgram();
    return status;
}
