/*
 * Walks the marker segments of a JPEG in memory and totals what decoding it would cost. The first
 * start-of-frame segment gives the size and a table of up to four components with their block
 * counts. Each start-of-scan then looks up its component ids in that table, so a scan met before
 * the frame is counted but adds no blocks. The buffer size comes last, once the number of scans is
 * known.
 */
#include "JpegLayout.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

struct Component {
    // Ids in the file are bytes, so -1 matches none of them.
    int id = -1;
    qint64 blocks = 0;         // blocks of the component in a scan of it alone
    qint64 bufferedBlocks = 0; // rounded up to whole sampling units, as buffered
};

int big16(const uchar* p)
{
    return (p[0] << 8) | p[1];
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

bool isStartOfFrame(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The position of the next marker after entropy-coded data starting at from:
// an FF byte followed by neither a stuffed zero nor a restart marker.
qint64 nextMarker(const uchar* data, qint64 size, qint64 from)
{
    qint64 at = from;
    while (at + 1 < size) {
        // The last byte is left out of the search, so that data[at + 1] stays inside the buffer.
        const void* found = std::memchr(data + at, 0xFF, size_t(size - at - 1));
        if (!found)
            return size;
        at = static_cast<const uchar*>(found) - data;
        const uchar next = data[at + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return at;
        // After FF FF only one byte is passed, since the second FF may itself begin a marker.
        at += next == 0xFF ? 1 : 2;
    }
    return size;
}

} // namespace

JpegLayout ReadJpegLayout(const uchar* data, qint64 size)
{
    JpegLayout layout;
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return layout;
    std::array<Component, 4> components;
    int componentCount = 0;
    qint64 at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF)
            break;
        const uchar marker = data[at + 1];
        at += 2;
        if (marker == 0xFF) { // fill byte
            --at;
            continue;
        }
        if (marker == 0xD9)
            break;
        // These markers stand alone, with no length field to read.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (at + 2 > size)
            break;
        // The length counts its own two bytes, hence the minimum of 2.
        const int length = big16(data + at);
        if (length < 2 || at + length > size)
            break;
        const uchar* segment = data + at + 2;
        const int body = length - 2;
        if (isStartOfFrame(marker) && !layout.frame && body >= 6) {
            layout.frame = true;
            layout.height = big16(segment + 1);
            layout.width = big16(segment + 3);
            componentCount = qMin<int>(segment[5], int(components.size()));
            // The size is already stored, so a frame with a truncated component table still
            // reports it.
            if (body < 6 + 3 * componentCount)
                break;
            int hMax = 1, vMax = 1;
            for (int c = 0; c < componentCount; ++c) {
                hMax = qMax(hMax, segment[6 + 3 * c + 1] >> 4);
                vMax = qMax(vMax, segment[6 + 3 * c + 1] & 15);
            }
            for (int c = 0; c < componentCount; ++c) {
                const int h = qMax(1, segment[6 + 3 * c + 1] >> 4);
                const int v = qMax(1, segment[6 + 3 * c + 1] & 15);
                // At width 100 and hMax 2, a component with h 2 has 13 blocks across, buffered as
                // 14; one with h 1 has 50 samples, so 7 blocks.
                const qint64 wide = ceilDiv(ceilDiv(qint64(layout.width) * h, hMax), 8);
                const qint64 high = ceilDiv(ceilDiv(qint64(layout.height) * v, vMax), 8);
                components[size_t(c)].id = segment[6 + 3 * c];
                components[size_t(c)].blocks = wide * high;
                components[size_t(c)].bufferedBlocks = ceilDiv(wide, h) * h * ceilDiv(high, v) * v;
            }
        }
        at += length;
        if (marker != 0xDA)
            continue;
        ++layout.scans;
        // Each entry takes two bytes, id first; the test against body stops a count larger than
        // the segment holds.
        for (int i = 0; body >= 1 && i < segment[0] && 1 + 2 * i < body; ++i) {
            for (int c = 0; c < componentCount; ++c) {
                if (components[size_t(c)].id == segment[1 + 2 * i])
                    layout.scanBlocks += components[size_t(c)].blocks;
            }
        }
        at = nextMarker(data, size, at);
    }
    if (layout.scans > 1) {
        for (int c = 0; c < componentCount; ++c)
            layout.bufferedBytes += components[size_t(c)].bufferedBlocks * 64 * 2;
    }
    return layout;
}

} // namespace platform
