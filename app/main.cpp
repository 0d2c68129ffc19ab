#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "platform/core/OpenWork.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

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
    // A cancelled read may still be decoding: it ends before the objects it
    // uses, out of the user's sight.
    if (platform::OpenWorkPending() > 0)
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    platform::FinishOpenWork();
    ReleaseProgram();
    return status;
}
