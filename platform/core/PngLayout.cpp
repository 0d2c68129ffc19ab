#include "PngLayout.h"

#include <QIODevice>
#include <QtEndian>

namespace platform {

PngLayout ReadPngLayout(QIODevice& device)
{
    PngLayout layout;
    constexpr qint64 kSignature = 8;
    constexpr qint64 kHeader = 8; // length and type
    constexpr qint64 kCrc = 4;
    const qint64 size = device.size();
    qint64 at = kSignature;
    char header[kHeader];
    while (at + kHeader + kCrc <= size && device.seek(at) && device.read(header, kHeader) == kHeader) {
        const qint64 length = qFromBigEndian<quint32>(header);
        if (length > size - at - kHeader - kCrc)
            break;
        ++layout.chunks;
        const QByteArray type = QByteArray::fromRawData(header + 4, 4);
        if (type == "zTXt" || type == "iTXt")
            ++layout.compressedTexts;
        if (type == "IEND")
            break;
        at += kHeader + length + kCrc;
    }
    return layout;
}

} // namespace platform
