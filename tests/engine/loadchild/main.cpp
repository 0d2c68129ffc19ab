// engine_loadchild <page drawer> <importer's decoder> <file>
// Reads the file as the program does. The tests end it while it reads, to see
// what it leaves behind.
#include "engine/PicLoader.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"

#include <QFileInfo>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    platform::PdfReader::SetPageDrawer(arguments[1]);
    platform::GraphicsImporter::SetDecoder(arguments[2]);
    return PicLoader::LoadPictures(QFileInfo(arguments[3])) ? 0 : 1;
}
