#include "ImporterHeader.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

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
// lengths; false when none is found before a malformed box.
bool findBox(const uchar* data, qint64 at, qint64 end, quint32 type, Box& found)
{
    Box box;
    while (readBox(data, at, end, box)) {
        if (box.type == type) {
            found = box;
            return true;
        }
        at = box.end;
    }
    return false;
}

constexpr quint32 fourCC(const char (&code)[5])
{
    return quint32(uchar(code[0])) << 24 | quint32(uchar(code[1])) << 16
        | quint32(uchar(code[2])) << 8 | quint32(uchar(code[3]));
}

HeaderSize codestreamSize(const uchar* data, qint64 size)
{
    // SOC, then SIZ: length, capabilities, image extent, image offset.
    if (!startsWith(data, size, "\xFF\x4F\xFF\x51", 4) || size < 22)
        return {};
    const qint64 width = big32(data + 8) - big32(data + 16);
    const qint64 height = big32(data + 12) - big32(data + 20);
    if (width <= 0 || height <= 0)
        return {};
    return {width, height};
}

} // namespace

HeaderSize PsdHeaderSize(const uchar* data, qint64 size)
{
    if (!startsWith(data, size, "8BPS", 4) || size < 22)
        return {};
    const qint64 version = big16(data + 4);
    if (version != 1 && version != 2)
        return {};
    return {big32(data + 18), big32(data + 14)};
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
    Box header, image;
    if (!findBox(data, 12, size, fourCC("jp2h"), header)
        || !findBox(data, header.contents, header.end, fourCC("ihdr"), image)
        || image.end - image.contents < 8)
        return {};
    return {big32(data + image.contents + 4), big32(data + image.contents)};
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
