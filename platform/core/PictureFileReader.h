#pragma once

#include "Picture.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace platform {

// Our own caps on what one file may cost. A picture that announces more than
// kMaxPicturePixels is refused before any pixel memory is allocated (a JPEG is
// decoded smaller instead); all the pictures of one file together stay within
// kMaxFilePixels, which take a second or more to decode.
constexpr qint64 kMaxPicturePixels = 100'000'000;
constexpr qint64 kMaxFilePixels = kMaxPicturePixels;

// Caps on the decoding work a file may ask for, checked on its structure
// before the decoder sees it; each keeps a file of a few megabytes from
// holding the program for more than a second or so. A normal progressive JPEG
// has about ten scans.
constexpr int kMaxJpegScans = 100;
// Blocks walked over all scans: about 30 ns each.
constexpr qint64 kMaxJpegScanBlocks = 32'000'000;
// The coefficient buffer of a picture of several scans: as much as a
// 100-megapixel picture of three full-size components.
constexpr qint64 kMaxJpegBufferBytes = 600'000'000;
// Each compressed text chunk of a PNG may inflate to 8 MB (some 25 ms).
constexpr int kMaxPngCompressedTexts = 32;
// Strips or tiles of a TIFF: about 2 us each. A picture of 65535 one-row
// strips in four planes stays below this.
constexpr qint64 kMaxTiffStrips = 300'000;

// True when a picture of that size may be made: both sides positive and the
// area within kMaxPicturePixels.
bool PictureSizeAllowed(qint64 width, qint64 height);

// The reduction of the JPEG decoder itself, 1, 2, 4 or 8, that brings a
// picture of that size within kMaxPicturePixels; the mildest one. 0 when even
// an eighth is too large or the size is not positive.
int JpegReduction(QSize stored);
// The picture that reduction gives: each side divided, the last incomplete
// group of n rows or columns left out, so that the decoder's output is used
// as it is, without a rescale.
QSize JpegReducedSize(QSize stored, int reduction);

// Raises Qt's own allocation limit above our cap, so that ours is the one
// that applies. Cheap; every reader calls it.
void UseReaderAllocationLimit();

enum class PictureFileFormat { Jpeg, Png, Tiff, Gif, Bmp };

// What a reader gives: the picture (RGB32) and, separately, the mask the file
// carries (white transparent), or none.
struct DecodedPicture {
    PictureRef pict;
    PictureRef mask;
    // Each side of a pixel of the picture in pixels of the file: above 1 for a
    // JPEG decoded smaller to stay within the caps.
    int reduction = 1;
};

enum class ReadOutcome {
    Decoded,
    // A picture of that format that would cost too much to decode: over the
    // caps, refused by its decoder for its size, or asking for too much work.
    Refused,
    // Not a picture of that format, or too damaged to give one.
    Unreadable,
};

// What a decoder gives, before the picture and its mask are made of it.
struct ImageRead {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    QImage image; // when decoded
    int reduction = 1;
};

struct PictureFileRead {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    DecodedPicture picture; // when decoded
};

// Reads the first image of a file with Qt's decoder for that format, never
// guessing the format from the content; the PNG files that Qt's decoder gets
// wrong are read with libpng itself. JPEG and TIFF pictures are turned
// upright as their stored orientation says. PNG, TIFF and GIF give their mask
// from the alpha channel; JPEG and BMP give none. The picture is brought into
// sRGB through the colour space its file embeds.
PictureFileRead ReadPictureFile(const QString& path, PictureFileFormat format);

} // namespace platform
