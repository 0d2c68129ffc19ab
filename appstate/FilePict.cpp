/*
 * Describes the accepted picture files and formats them as a file dialog filter.
 */
#include "FilePict.h"

QString FileType::NameFilter() const
{
    QStringList patterns;
    for (const QString& extension : Extensions)
        patterns << QStringLiteral("*.") + extension;
    // Blanks separate the patterns, as QFileDialog expects: bmp and gif give "Images (*.bmp
    // *.gif)".
    return Name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

namespace FilePict {

const FileType& myPictures()
{
    static const FileType type{
        QStringLiteral("Images"),
        QStringLiteral("bmp;gif;icns;ico;jif;jp2;jpg;jpeg;mac;pbm;pct;pdf;png;psd;svg;tiff;tif")
            .split(u';'),
    };
    return type;
}

} // namespace FilePict
