#include "ImporterHeader.h"

#include "PictureFileReader.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <utility>

namespace platform {

namespace {

qint64 big16(const uchar* p)
{
    return qFromBigEndian<quint16>(p);
}

qint64 big32(const uchar* p)
{
    return qFromBigEndian<quint32>(p);
}

bool startsWith(const uchar* data, qint64 size, const char* magic, qint64 length)
{
    return size >= length && std::memcmp(data, magic, size_t(length)) == 0;
}

// A box of a JP2 file: its type and where its contents lie.
struct Box {
    quint32 type = 0;
    qint64 contents = 0;
    qint64 end = 0;
};

// The box at at, within [at, end); false when its header does not fit.
bool readBox(const uchar* data, qint64 at, qint64 end, Box& box)
{
    if (end - at < 8)
        return false;
    const qint64 length = big32(data + at);
    box.type = quint32(big32(data + at + 4));
    box.contents = at + 8;
    if (length == 0) {
        box.end = end; // up to the end of the file
    } else if (length == 1) {
        if (end - at < 16)
            return false;
        const quint64 extended = qFromBigEndian<quint64>(data + at + 8);
        box.contents = at + 16;
        if (extended < 16 || extended > quint64(end - at))
            return false;
        box.end = at + qint64(extended);
    } else {
        if (length < 8 || length > end - at)
            return false;
        box.end = at + length;
    }
    return true;
}

// The first box of that type among the boxes of [at, end), walked by their
// lengths; false when none is found before a malformed box. stoppedAt: where
// the walk ended.
bool findBox(const uchar* data, qint64 at, qint64 end, quint32 type, Box& found,
             qint64* stoppedAt = nullptr)
{
    Box box;
    while (readBox(data, at, end, box)) {
        if (box.type == type) {
            found = box;
            return true;
        }
        at = box.end;
    }
    if (stoppedAt)
        *stoppedAt = at;
    return false;
}

// The first box of that type at the top level of a JP2 file, which may run
// past the end of the data: only its start need be there.
bool findTopBox(const uchar* data, qint64 size, quint32 type, Box& found)
{
    qint64 at = 12;
    if (findBox(data, at, size, type, found, &at))
        return true;
    if (size - at < 8 || quint32(big32(data + at + 4)) != type)
        return false;
    found.type = type;
    found.contents = at + (big32(data + at) == 1 ? 16 : 8);
    found.end = size;
    return found.contents < size;
}

constexpr quint32 fourCC(const char (&code)[5])
{
    return quint32(uchar(code[0])) << 24 | quint32(uchar(code[1])) << 16
        | quint32(uchar(code[2])) << 8 | quint32(uchar(code[3]));
}

qint64 tilesAlong(qint64 extent, qint64 tileOffset, qint64 tileSide)
{
    return tileSide > 0 && extent > tileOffset ? (extent - tileOffset + tileSide - 1) / tileSide : 0;
}

HeaderSize codestreamSize(const uchar* data, qint64 size)
{
    // SOC, then SIZ: length, capabilities, image extent, image offset, tile
    // size, tile offset, components, then each component's precision.
    if (!startsWith(data, size, "\xFF\x4F\xFF\x51", 4) || size < 22)
        return {};
    const qint64 extentX = big32(data + 8), extentY = big32(data + 12);
    const qint64 width = extentX - big32(data + 16);
    const qint64 height = extentY - big32(data + 20);
    if (width <= 0 || height <= 0)
        return {};
    HeaderSize header{width, height};
    if (size >= 43) {
        header.tiles = tilesAlong(extentX, big32(data + 32), big32(data + 24))
            * tilesAlong(extentY, big32(data + 36), big32(data + 28));
        header.components = big16(data + 40);
        header.bitsPerSample = (data[42] & 0x7F) + 1;
    }
    // The segments of the main header after SIZ, up to the first tile: the
    // coding style (COD) gives the wavelet's levels.
    for (qint64 at = 4 + big16(data + 4); at + 4 <= size;) {
        const qint64 marker = big16(data + at);
        if ((marker >> 8) != 0xFF || marker == 0xFF90)
            break;
        const qint64 length = big16(data + at + 2);
        if (marker == 0xFF52 && length >= 12 && at + 10 <= size) {
            header.resolutions = qint64(data[at + 9]) + 1;
            break;
        }
        if (length < 2)
            break;
        at += 2 + length;
    }
    return header;
}

} // namespace

ImporterKind ImporterKindOf(const QString& fileName)
{
    static const std::pair<const char*, ImporterKind> endings[] = {
        {".psd", ImporterKind::Psd},
        {".pct", ImporterKind::Pict},
        {".jp2", ImporterKind::Jp2},
        {".icns", ImporterKind::Icns},
    };
    for (const auto& [ending, kind] : endings) {
        if (fileName.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return kind;
    }
    return ImporterKind::None;
}

qint64 Jp2ReducedSide(qint64 side, int reduction)
{
    return (side + (qint64(1) << reduction) - 1) >> reduction;
}

int Jp2Reduction(qint64 width, qint64 height, qint64 resolutions)
{
    int reduction = 0;
    while (reduction + 1 < resolutions && reduction < 31
           && Jp2ReducedSide(width, reduction) * Jp2ReducedSide(height, reduction) > kMaxJp2DecodedPixels)
        ++reduction;
    return reduction;
}

bool AnnouncedTooLarge(ImporterKind kind, const HeaderSize& header)
{
    if (!header.known())
        return false;
    if (header.width > kMaxImporterSide || header.height > kMaxImporterSide)
        return kind != ImporterKind::Jp2;
    if (kind != ImporterKind::Jp2)
        return !PictureSizeAllowed(header.width, header.height);
    // Its resolutions may not be known before it is opened.
    if (header.resolutions == 0)
        return false;
    const int reduction = Jp2Reduction(header.width, header.height, header.resolutions);
    return !PictureSizeAllowed(Jp2ReducedSide(header.width, reduction),
                               Jp2ReducedSide(header.height, reduction));
}

bool AnnouncesOnlyHostile(ImporterKind kind, const HeaderSize& header)
{
    // A Photoshop file holds at most 56 channels; a JPEG 2000 picture is
    // grey or colour, with or without alpha.
    const qint64 maxComponents = kind == ImporterKind::Psd ? 56 : 4;
    if (header.components > maxComponents)
        return true;
    // Tiles of fewer than 32 x 32 pixels on average: only made to keep a
    // decoder busy with the bookkeeping of each.
    constexpr qint64 kSmallestTileArea = 32 * 32;
    return header.known() && header.tiles > qMax<qint64>(1, header.width * header.height / kSmallestTileArea);
}

HeaderSize PsdHeaderSize(const uchar* data, qint64 size)
{
    if (!startsWith(data, size, "8BPS", 4) || size < 22)
        return {};
    const qint64 version = big16(data + 4);
    if (version != 1 && version != 2)
        return {};
    HeaderSize header{big32(data + 18), big32(data + 14), big16(data + 12)};
    if (size >= 24)
        header.bitsPerSample = big16(data + 22);
    return header;
}

HeaderSize PictHeaderSize(const uchar* data, qint64 size)
{
    // The header, the picture's size in 16 bits, then top, left, bottom, right.
    constexpr qint64 kFrame = 512 + 2;
    if (size < kFrame + 8)
        return {};
    const auto side = [data](qint64 at) { return qint64(qFromBigEndian<qint16>(data + at)); };
    const qint64 top = side(kFrame), left = side(kFrame + 2);
    const qint64 bottom = side(kFrame + 4), right = side(kFrame + 6);
    if (top < 0 || left < 0 || bottom <= top || right <= left)
        return {};
    return {right - left, bottom - top};
}

HeaderSize Jp2HeaderSize(const uchar* data, qint64 size)
{
    static const char kSignature[] = "\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A";
    if (!startsWith(data, size, kSignature, 12))
        return codestreamSize(data, size);
    Box header, image, codestream;
    if (!findBox(data, 12, size, fourCC("jp2h"), header)
        || !findBox(data, header.contents, header.end, fourCC("ihdr"), image)
        || image.end - image.contents < 8)
        return {};
    HeaderSize announced{big32(data + image.contents + 4), big32(data + image.contents)};
    if (image.end - image.contents >= 11) {
        announced.components = big16(data + image.contents + 8);
        announced.bitsPerSample = (data[image.contents + 10] & 0x7F) + 1;
    }
    // The tiles, in the codestream that follows, which may run past the part read.
    if (findTopBox(data, size, fourCC("jp2c"), codestream)) {
        const HeaderSize inner = codestreamSize(data + codestream.contents, codestream.end - codestream.contents);
        announced.tiles = inner.tiles;
        announced.resolutions = inner.resolutions;
        announced.components = qMax(announced.components, inner.components);
    }
    return announced;
}

HeaderSize ReadImporterHeader(ImporterKind kind, const uchar* data, qint64 size)
{
    switch (kind) {
    case ImporterKind::Psd:
        return PsdHeaderSize(data, size);
    case ImporterKind::Pict:
        return PictHeaderSize(data, size);
    case ImporterKind::Jp2:
        return Jp2HeaderSize(data, size);
    case ImporterKind::Icns:
    case ImporterKind::None:
        break;
    }
    return {};
}

std::vector<IcnsEntry> ReadIcnsEntries(QIODevice& device)
{
    std::vector<IcnsEntry> entries;
    constexpr qint64 kHeader = 8; // type and length, the header's own included
    // Enough of an entry's data for a PNG's header or a JP2's header boxes.
    constexpr qint64 kHead = 256;
    const qint64 size = device.size();
    char header[kHeader];
    if (!device.seek(0) || device.read(header, kHeader) != kHeader
        || QByteArray::fromRawData(header, 4) != "icns")
        return entries;
    qint64 at = kHeader;
    while (at + kHeader <= size && device.seek(at) && device.read(header, kHeader) == kHeader) {
        const qint64 length = qFromBigEndian<quint32>(header + 4);
        if (length < kHeader || length > size - at)
            break;
        IcnsEntry entry{QByteArray(header, 4), {}};
        const QByteArray head = device.read(qMin(length - kHeader, kHead));
        const auto* data = reinterpret_cast<const uchar*>(head.constData());
        if (startsWith(data, head.size(), "\x89PNG\r\n\x1a\n", 8) && head.size() >= 24)
            entry.size = {big32(data + 16), big32(data + 20)};
        else
            entry.size = Jp2HeaderSize(data, head.size());
        entries.push_back(std::move(entry));
        at += length;
    }
    return entries;
}

} // namespace platform
