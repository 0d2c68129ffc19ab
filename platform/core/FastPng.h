#pragma once

#include <QByteArray>

class QImage;

namespace platform {

// A lossless PNG of a picture, made for speed rather than size: every row
// with the Sub filter, deflated at libdeflate's fastest level, which takes
// half the time of zlib's fastest (Qt's writer also tries every filter on
// every row). A picture of greys only, such as a mask, is written as one grey
// channel. Qt's PNG reader gives back the same pixels. Empty when the picture
// is null or no compressor could be made.
QByteArray EncodeFastPng(const QImage& picture);

} // namespace platform
