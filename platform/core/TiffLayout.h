#pragma once

#include <QtGlobal>

class QIODevice;

namespace platform {

// What the first directory of a TIFF file (classic or big) tells before
// anything is decoded. Only that directory is read: the decoder reads no other.
struct TiffLayout {
    bool directory = false; // the first directory was found
    // The strips or tiles the decoder reads one by one: as many as the picture's
    // size asks for, or as its offsets list, whichever is more.
    qint64 strips = 0;
};

// Reads the header and the first directory's entries, never beyond the data.
TiffLayout ReadTiffLayout(QIODevice& device);

} // namespace platform
