#pragma once

#include "platform/core/PngLayout.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

// The fields of the files that the layout tests build, and the walk over a
// PNG's chunks in memory.

inline QByteArray Big32(quint32 value)
{
    char bytes[4];
    qToBigEndian<quint32>(value, bytes);
    return QByteArray(bytes, 4);
}

inline QByteArray Big16(quint16 value)
{
    char bytes[2];
    qToBigEndian<quint16>(value, bytes);
    return QByteArray(bytes, 2);
}

inline platform::PngLayout WalkPng(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return platform::ReadPngLayout(buffer);
}
