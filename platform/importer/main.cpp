// tamblorin-importer <picture file>
// Decodes a Photoshop, PICT or JPEG 2000 file with Magick++ and writes what it
// found and the picture to the standard output (see ChildPictureHeader). The
// program runs it apart so that it can stop a file that takes too long.
#include "platform/core/ChildPicture.h"
#include "platform/core/GraphicsImporter.h"

#include <QCoreApplication>
#include <QImage>

int main(int argc, char* argv[])
{
    platform::LimitChildLifetime();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2)
        return 2;
    QImage image;
    const platform::ImporterOutcome outcome = platform::DecodeWithMagick(arguments[1], image);
    return platform::WriteChildPicture(quint32(outcome), image) ? 0 : 1;
}
