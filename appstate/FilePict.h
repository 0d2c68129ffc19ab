#pragma once

#include <QString>
#include <QStringList>

// The picture file type that the program offers in its open dialog and
// accepts by drag and drop.
struct FileType {
    QString Name;
    QStringList Extensions;  // without dots, in their order

    // The string form of the type, for QFileDialog: "Images (*.bmp *.gif ...)".
    QString NameFilter() const;
};

namespace FilePict {

// "Images": bmp gif icns ico jif jp2 jpg jpeg mac pbm pct pdf png psd svg tiff tif.
const FileType& myPictures();

} // namespace FilePict
