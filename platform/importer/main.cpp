// tamblorin-importer <picture file>
// Decodes a Photoshop, PICT or JPEG 2000 file and writes what it found and the
// picture to the standard output (see ChildPictureHeader). The program runs
// it apart so that it can stop a file that takes too long.
#include "platform/core/ChildPicture.h"
#include "platform/core/GraphicsImporter.h"

int main(int argc, char* argv[])
{
    return platform::RunChild(argc, argv, [](const QString& file) {
        platform::ChildAnswer answer;
        answer.outcome = quint32(platform::DecodeWithMagick(file, answer.image));
        return answer;
    });
}
