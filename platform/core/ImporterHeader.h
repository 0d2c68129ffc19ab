#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

class QIODevice;

namespace platform {

// The picture size that the header of a Photoshop, PICT or JPEG 2000 file
// announces, read from the file's bytes before any decoder sees them. Both
// sides 0 when the header cannot be parsed.
struct HeaderSize {
    qint64 width = 0;
    qint64 height = 0;
    bool known() const { return width > 0 && height > 0; }
};

// The big-endian height and width at bytes 14 to 21 of a Photoshop (or large
// document) file.
HeaderSize PsdHeaderSize(const uchar* data, qint64 size);
// The picture frame that follows the 512-byte header of a PICT file.
HeaderSize PictHeaderSize(const uchar* data, qint64 size);
// The image header box inside the header box of a JP2 file, or the image
// and tile size segment of a raw codestream.
HeaderSize Jp2HeaderSize(const uchar* data, qint64 size);

// One entry of an icon file: its four-letter type and the size its PNG or
// JPEG 2000 data announces (unknown for the older formats).
struct IcnsEntry {
    QByteArray type;
    HeaderSize size;
};
// The entries at the top level of an icon file, in file order, walked by
// their lengths up to the end of the data or the first entry that runs past it.
std::vector<IcnsEntry> ReadIcnsEntries(QIODevice& device);

} // namespace platform
