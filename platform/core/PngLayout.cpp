/*
 * Walks a PNG's chunk list by reading each 8-byte chunk header and jumping over the data, so the
 * cost depends on the number of chunks and not on their size. The signature is skipped without
 * being checked.
 */
#include "PngLayout.h"

#include <QIODevice>
#include <QtEndian>

namespace platform {

namespace {

// The bit depth and colour type of a header chunk's data, which follow the
// width and the height.
void readHeaderFields(QIODevice& device, PngLayout& layout)
{
    char fields[2];
    // The device stands at the start of the chunk's data here; moving it is harmless, as the walk
    // seeks to an absolute position for each chunk.
    if (device.seek(device.pos() + 8) && device.read(fields, 2) == 2) {
        layout.bitDepth = quint8(fields[0]);
        layout.colourType = quint8(fields[1]);
    }
}

} // namespace

PngLayout ReadPngLayout(QIODevice& device)
{
    PngLayout layout;
    constexpr qint64 kSignature = 8;
    constexpr qint64 kHeader = 8; // length and type
    constexpr qint64 kCrc = 4;
    constexpr qint64 kHeaderFields = 13;
    const qint64 size = device.size();
    qint64 at = kSignature;
    bool pictureData = false;
    char header[kHeader];
    while (at + kHeader + kCrc <= size && device.seek(at) && device.read(header, kHeader) == kHeader) {
        const qint64 length = qFromBigEndian<quint32>(header);
        // The loop condition keeps the right side from going negative; a chunk that runs past the
        // end is not counted.
        if (length > size - at - kHeader - kCrc)
            break;
        const QByteArray type = QByteArray::fromRawData(header + 4, 4);
        if (layout.chunks == 0 && type == "IHDR" && length >= kHeaderFields)
            readHeaderFields(device, layout);
        ++layout.chunks;
        if (type == "zTXt" || type == "iTXt")
            ++layout.compressedTexts;
        pictureData = pictureData || type == "IDAT";
        if (type == "tRNS" && !pictureData)
            layout.transparency = true;
        if (type == "IEND")
            break;
        // A first chunk of 13 data bytes at 8 puts the next one at 8 + 8 + 13 + 4 = 33.
        at += kHeader + length + kCrc;
    }
    return layout;
}

} // namespace platform
