#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

// Small picture files written by the tests themselves, so that no binary
// fixture is kept in the repository.
namespace picturefiles {

// A 24 x 16 picture of distinct colours; with alpha, its left column is fully
// transparent, its top row half transparent, the rest opaque.
QImage Sample(bool withAlpha);

// Encoded files. Qt writes JPEG, PNG, BMP and little-endian TIFF; Magick++
// writes GIF, PSD, PICT and JPEG 2000. Magick++ is never asked for TIFF: its
// TIFF module takes over libtiff's error handlers for the whole process.
QByteArray Encode(const QImage& image, const char* qtFormat, int quality = -1);
// Magick++ writes the pixels as they are, tagged with the ICC profile when one
// is given; a Grayscale8 picture is written as grey.
QByteArray EncodeWithMagick(const QImage& image, const char* coder, const QByteArray& profile = {});
// The picture converted by Magick++ to CMYK by the colour model's definition.
QByteArray EncodeCmykWithMagick(const QImage& image, const char* coder);
// The file tagged with that ICC profile: an APP2 segment after the start of
// the JPEG, an iCCP chunk after the header of the PNG.
QByteArray JpegWithProfile(QByteArray jpeg, const QByteArray& profile);
QByteArray PngWithProfile(QByteArray png, const QByteArray& profile);
// The file with a chunk of that type and data after its header.
QByteArray PngWithChunk(QByteArray png, const char* type, const QByteArray& data);
// An ICC profile of grey with that gamma, over the profile connection space
// "XYZ " or "Lab " (where the curve gives the lightness).
QByteArray GreyProfile(double gamma, const char* connection = "XYZ ");
// An uncompressed big-endian TIFF, with an alpha channel when the image has one.
QByteArray BigEndianTiff(const QImage& image);
// A little-endian TIFF of 8-bit RGB samples, its top half red and its bottom
// half blue, laid out as a crafted file would be to keep a decoder busy.
struct TiffPlan {
    quint32 width = 40;
    quint32 height = 60;
    quint32 rowsPerStrip = 0; // 0: one strip
    quint32 tileSide = 0;     // square tiles of that side (a multiple of 32) instead of strips
    quint32 pages = 1;        // every further page repeats the first one's directory
    bool pagesLoop = false;   // the last page is followed by the first again
    quint32 claimedBytes = 0; // the byte count each strip or tile announces; 0: its own
    bool deflate = false;
};
// Every strip or tile lies on one of two blocks of data, one red and one blue,
// so that a file of a great many of them stays small.
QByteArray CraftedTiff(const TiffPlan& layout);
// A JPEG whose APP0 (JFIF) segment is removed, as cameras write them.
QByteArray JpegWithoutJfif(const QImage& image);
// A JPEG whose JFIF segment is replaced by an Exif segment giving that
// orientation (1 upright, 6 taken turned a quarter clockwise, ...).
QByteArray JpegWithOrientation(const QImage& image, quint16 orientation);
// A progressive JPEG whose first refinement scan is repeated, as a crafted file
// that keeps the decoder busy: repeats more copies of that scan.
QByteArray JpegWithRepeatedScan(const QImage& image, int repeats);
// The picture drawn with its top half red and its bottom half blue.
QImage TopRedBottomBlue(int width, int height);
// A picture of that format whose colours and opacity change across it, as a
// logo or a rendering would: a file of a few hundred kilobytes.
QImage Fading(int width, int height, QImage::Format format);
// A PDF of the given number of pages of 612 x 792 points, page n filled with
// a grey of 40 * n on its top-left quarter.
QByteArray Pdf(int pages);
// A PDF document without any page.
QByteArray PdfWithoutPages();
// A PDF whose only /Pages node lists itself among its kids.
QByteArray PdfWithPageTreeLoop();
// A PDF of one 612 x 792 point blank page under depth nested /Pages nodes.
QByteArray PdfWithNestedPageTree(int depth);
// A PDF of one 612 x 792 point page drawn by that content stream, deflated or not.
QByteArray PdfOfContent(const QByteArray& content, bool deflate);
// A JPEG 2000 codestream of a mid-grey picture of that size, a few bytes a
// tile of 1024 x 1024, of levels + 1 resolutions down to 1 / 2^levels.
QByteArray Jp2Codestream(int width, int height, int levels = 5);
// An icon file with 16 x 16 and 32 x 32 images.
QByteArray Icns();
// An icon file of those entries: a four-letter type and its data (PNG for the
// types "icp4" to "ic14").
QByteArray IcnsOf(const std::vector<std::pair<QByteArray, QByteArray>>& entries);
// A valid PNG header announcing width x height, followed by a small body.
QByteArray PngHeader(quint32 width, quint32 height);

// A valid PNG announcing width x height (RGB, 8 bits) whose data holds its
// first row only: as much as any reader sees before it decides on the size.
QByteArray PngOfSize(quint32 width, quint32 height);
// The picture as a PNG with that many zTXt chunks, each inflating to 8 MB.
QByteArray PngWithCompressedTexts(const QImage& image, int texts);

// The CRC of PNG chunks.
quint32 Crc32(const QByteArray& data);

// Writes bytes into a file; the path is returned.
QString Write(const QString& folder, const QString& name, const QByteArray& bytes);

} // namespace picturefiles
