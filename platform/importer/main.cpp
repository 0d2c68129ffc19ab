// tamblorin-importer --lifetime <seconds> <picture file>
// Decodes a Photoshop, PICT or JPEG 2000 file and writes what it found and the
// picture to the standard output (see ChildMessage). The program runs it
// apart, within a budget, so that it can stop a file that takes too long.
#include "platform/helper/HelperMain.h"
#include "platform/importer/MagickDecoding.h"

int main(int argc, char* argv[])
{
    return platform::RunChild(argc, argv, [](const QString& file, const platform::AnnounceWork&) {
        platform::ChildAnswer answer;
        int reduction = 1;
        answer.outcome = quint32(platform::DecodeWithMagick(file, answer.image, reduction));
        answer.reduction = quint32(reduction);
        return answer;
    });
}
