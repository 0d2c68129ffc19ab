#include "platform/widgets/Application.h"
#include "platform/widgets/FileIconProviderSource.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    platform::InstallFileIconProviderSource();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tamblorin"));
    window.resize(620, 650);
    window.show();
    return application.exec();
}
