#pragma once

#include <QByteArray>

class QImage;
class QSize;

namespace platform {

// A lossless PNG of a picture, made for speed rather than size: every row
// with the Sub filter, deflated at libdeflate's fastest level, which takes
// half the time of zlib's fastest (Qt's writer also tries every filter on
// every row). A picture of greys only, such as a mask, is written as one grey
// channel. Qt's PNG reader gives back the same pixels. Empty when the picture
// is null or no compressor could be made.
QByteArray EncodeFastPng(const QImage& picture);

// The picture of PNG bytes holding a picture of exactly that size, read by
// Qt's PNG reader; null for anything else. The size in the header is checked
// before any pixel is decoded, so a header that promises a huge picture costs
// nothing.
QImage DecodePngOfSize(const QByteArray& png, const QSize& size);

} // namespace platform
