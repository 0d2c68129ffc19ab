#pragma once

#include "Picture.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform {

// Our own caps on what one file may cost. A picture that announces more than
// kMaxPicturePixels is refused before any pixel memory is allocated; all the
// pictures of one file together stay within kMaxFilePixels.
constexpr qint64 kMaxPicturePixels = 100'000'000;
constexpr qint64 kMaxFilePixels = 200'000'000;

// True when a picture of that size may be made: both sides positive and the
// area within kMaxPicturePixels.
bool PictureSizeAllowed(qint64 width, qint64 height);

// Raises Qt's own allocation limit above our cap, so that ours is the one
// that applies. Cheap; every reader calls it.
void UseReaderAllocationLimit();

enum class PictureFileFormat { Jpeg, Png, Tiff, Gif, Bmp };

// What a reader gives: the picture (RGB32) and, separately, the mask the file
// carries (white transparent), or none.
struct DecodedPicture {
    PictureRef pict;
    PictureRef mask;
};

// Reads the first image of a file with Qt's decoder for that format, never
// guessing the format from the content. PNG, TIFF and GIF give their mask
// from the alpha channel; JPEG and BMP give none. Nothing when the file
// cannot be decoded or announces a picture above the cap.
std::optional<DecodedPicture> ReadPictureFile(const QString& path, PictureFileFormat format);

} // namespace platform
