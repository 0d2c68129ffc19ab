/*
 * Counts the strips or tiles of a TIFF's first directory without decoding a pixel. The header
 * settles the byte order and the classic or big layout, and with it the entry sizes. The directory
 * is then read into memory in one piece and its entries are picked apart through Reader, which
 * answers 0 for whatever lies outside its bytes. Counts are capped before they are multiplied. A
 * failure before the directory's entry count is read returns the default layout, with directory
 * false.
 */
#include "TiffLayout.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

// A directory of real files holds a few dozen entries.
constexpr qint64 kMaxEntries = 4096;

enum Tag : quint16 {
    ImageWidth = 256, ImageLength = 257, SamplesPerPixel = 277, RowsPerStrip = 278,
    PlanarConfiguration = 284, StripOffsets = 273, TileWidth = 322, TileLength = 323,
    TileOffsets = 324,
};

// Keeps a reference, so the byte array must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& bytes, bool little) : bytes_(bytes), little_(little) {}

    quint64 get(qsizetype at, int size) const
    {
        if (at < 0 || at + size > bytes_.size())
            return 0;
        const char* p = bytes_.constData() + at;
        switch (size) {
        case 2: return little_ ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
        case 4: return little_ ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
        default: return little_ ? qFromLittleEndian<quint64>(p) : qFromBigEndian<quint64>(p);
        }
    }

private:
    const QByteArray& bytes_;
    bool little_;
};

// Counts are kept below this, far beyond any cap, so that their products fit.
constexpr quint64 kCountCeiling = quint64(1) << 20;

qint64 capped(quint64 count)
{
    return qint64(std::min(count, kCountCeiling));
}

// Rounds up without forming a + b - 1, which could overflow: 1000 over 300 gives 4. A zero
// divisor, as from a missing tile size, gives 0.
qint64 ceilDiv(quint64 a, quint64 b)
{
    return b == 0 ? 0 : capped(a / b + (a % b != 0));
}

} // namespace

TiffLayout ReadTiffLayout(QIODevice& device)
{
    TiffLayout layout;
    if (!device.seek(0))
        return layout;
    const QByteArray header = device.read(16);
    if (header.size() < 8 || (!header.startsWith("II") && !header.startsWith("MM")))
        return layout;
    const bool little = header.startsWith("II");
    const Reader head(header, little);
    const bool big = head.get(2, 2) == 43;
    if (!big && head.get(2, 2) != 42)
        return layout;
    // Classic: 2-byte count, 12-byte entries, 4-byte values; big: 8, 20, 8.
    const int countSize = big ? 8 : 2, entrySize = big ? 20 : 12, valueSize = big ? 8 : 4;
    const quint64 first = big ? head.get(8, 8) : head.get(4, 4);
    if (first > quint64(device.size()) || !device.seek(qint64(first)))
        return layout;
    const QByteArray countBytes = device.read(countSize);
    if (countBytes.size() < countSize)
        return layout;
    // The count comes from the file, so it is capped before it sizes the read. Fewer bytes may
    // still arrive; the loop below goes by what did and drops a partial last entry.
    const qint64 entries = qint64(std::min<quint64>(Reader(countBytes, little).get(0, countSize), kMaxEntries));
    const QByteArray table = device.read(entries * entrySize);
    const Reader read(table, little);
    layout.directory = true;

    // Without a RowsPerStrip entry the huge default stays, and the clamp below turns it into one
    // strip of the full height.
    quint64 width = 0, height = 0, samples = 1, rows = 0xFFFFFFFFu, planar = 1;
    quint64 tileWidth = 0, tileLength = 0, offsets = 0;
    bool tiled = false;
    for (qint64 i = 0; i < table.size() / entrySize; ++i) {
        const qsizetype at = i * entrySize;
        const quint16 tag = quint16(read.get(at, 2));
        const quint16 type = quint16(read.get(at + 2, 2));
        const quint64 count = read.get(at + 4, valueSize);
        // Tag and type take 2 bytes each, then comes the count: the value starts at byte 8 of a
        // classic entry and at byte 12 of a big one.
        const qsizetype valueAt = at + 4 + valueSize;
        // A SHORT, LONG or LONG8 held in the entry itself.
        const quint64 value = type == 3 ? read.get(valueAt, 2)
                            : type == 4 ? read.get(valueAt, 4)
                            : type == 16 && big ? read.get(valueAt, 8) : 0;
        switch (tag) {
        case ImageWidth: width = value; break;
        case ImageLength: height = value; break;
        case SamplesPerPixel: samples = value; break;
        case RowsPerStrip: rows = value; break;
        case PlanarConfiguration: planar = value; break;
        case TileWidth: tileWidth = value; tiled = true; break;
        case TileLength: tileLength = value; tiled = true; break;
        // The entry's count, not its value, tells how many offsets are listed.
        case StripOffsets: offsets = std::max(offsets, count); break;
        case TileOffsets: offsets = std::max(offsets, count); tiled = true; break;
        default: break;
        }
    }
    const qint64 planes = planar == 2 ? capped(samples) : 1;
    const quint64 rowsPerStrip = std::clamp<quint64>(rows, 1, std::max<quint64>(height, 1));
    // Each factor is at most 2^20, so three multiplied reach 2^60 and fit. A height of 1000 at 300
    // rows a strip gives 4; with planar 2 and 3 samples, 12.
    const qint64 perPlane = tiled ? ceilDiv(width, tileWidth) * ceilDiv(height, tileLength)
                                  : ceilDiv(height, rowsPerStrip);
    layout.strips = std::max(capped(offsets), perPlane * planes);
    return layout;
}

} // namespace platform
