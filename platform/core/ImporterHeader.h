#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

class QIODevice;

namespace platform {

// The kinds of file of the system picture importer, by the end of the file's
// name (either letter case): ".psd", ".pct", ".jp2" and ".icns".
enum class ImporterKind { None, Psd, Pict, Jp2, Icns };
ImporterKind ImporterKindOf(const QString& fileName);

// What the header of a Photoshop, PICT or JPEG 2000 file announces, read from
// the file's bytes before any decoder sees them: the picture's size (both
// sides 0 when the header cannot be parsed) and, where the header gives them,
// its components, the bits of each sample, its tiles and its resolutions (0
// when not given).
struct HeaderSize {
    qint64 width = 0;
    qint64 height = 0;
    qint64 components = 0;
    qint64 bitsPerSample = 0;
    qint64 tiles = 0;
    qint64 resolutions = 0;
    bool known() const { return width > 0 && height > 0; }
};

// The largest picture a JPEG 2000 file is decoded to: some half a second of
// decoding. A larger one is decoded at one of its lower resolutions, which
// its decoder reaches without decoding the full picture: a 9000 x 9000 file
// at a quarter, 2250 x 2250, still crops far above the editor's canvas.
constexpr qint64 kMaxJp2DecodedPixels = 8'000'000;
// A side of a JPEG 2000 picture at that reduction (1 / 2^reduction).
qint64 Jp2ReducedSide(qint64 side, int reduction);
// The mildest reduction within kMaxJp2DecodedPixels among the file's
// resolutions (levels of its wavelet, plus one).
int Jp2Reduction(qint64 width, qint64 height, qint64 resolutions);

// The widest and tallest picture the importer reads.
constexpr qint64 kMaxImporterSide = 65535;

// Whether the header announces a picture over our caps or beyond the
// importer's widest and tallest. False when it announces no size. A JPEG
// 2000 file counts at the size it is decoded to, when its resolutions are
// known; its decoder judges the rest.
bool AnnouncedTooLarge(ImporterKind kind, const HeaderSize& header);

// Whether what the header announces can only come from a crafted file: more
// components or channels than the format's pictures have, more tiles than a
// picture of that size is ever cut into. Such a file is refused before it is
// decoded, as is one over the caps.
bool AnnouncesOnlyHostile(ImporterKind kind, const HeaderSize& header);

// The big-endian channels, height, width and depth at bytes 12 to 23 of a
// Photoshop (or large document) file.
HeaderSize PsdHeaderSize(const uchar* data, qint64 size);
// The picture frame that follows the 512-byte header of a PICT file.
HeaderSize PictHeaderSize(const uchar* data, qint64 size);
// The image header box inside the header box of a JP2 file and the image and
// tile size segment of its codestream, or that segment of a raw codestream.
HeaderSize Jp2HeaderSize(const uchar* data, qint64 size);

// What the header of a file of that kind announces (ImporterKind::Psd, Pict
// or Jp2); nothing for the others.
HeaderSize ReadImporterHeader(ImporterKind kind, const uchar* data, qint64 size);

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
