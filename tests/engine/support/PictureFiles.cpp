/*
 * Builds picture, profile and PDF files in memory, partly through Qt or Magick++ and partly byte
 * by byte. The JPEG and PNG variants splice segments into encoded bytes at a fixed offset: 2 in a
 * JPEG, behind the start marker, and 33 in a PNG, behind the header chunk. The hand-laid formats
 * derive their offsets and lengths from the parts gathered so far, so a new field means redoing
 * those sums. A failure in Encode or Write ends the process through qFatal.
 */
#include "support/PictureFiles.h"

#include <Magick++.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>
#include <cstring>

namespace picturefiles {

// The colour follows from the position, so a shifted or flipped copy shows: pixel (3, 2) is (30,
// 30, 185). With alpha, column 0 is transparent and the rest of row 0 half transparent; the corner
// belongs to the column, which is tested first.
QImage Sample(bool withAlpha)
{
    QImage image(24, 16, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int alpha = 255;
            if (withAlpha && x == 0)
                alpha = 0;
            else if (withAlpha && y == 0)
                alpha = 128;
            image.setPixel(x, y, qRgba(x * 10, y * 15, 200 - x * 5, alpha));
        }
    }
    return image;
}

QByteArray Encode(const QImage& image, const char* qtFormat, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, qtFormat);
    writer.setQuality(quality);
    // Ends the process rather than return half a file, so callers need no check.
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qtFormat, qPrintable(writer.errorString()));
    return bytes;
}

namespace {

// Shared path of the two Magick++ encoders: prepare adjusts the picture after its pixels are
// loaded and before the coder writes it, which is the moment to attach a profile or change the
// colour space.
template <typename Prepare>
QByteArray encodeWithMagick(const QImage& image, const char* coder, Prepare prepare)
{
    // The static local runs the library's set-up once, on the first call.
    static const bool initialised = [] { Magick::InitializeMagick(nullptr); return true; }();
    (void)initialised;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // On a little-endian machine an ARGB32 pixel lies in memory as blue, green, red, alpha. Four
    // bytes a pixel leave no padding between rows, so the bits can be passed as one block.
    Magick::Image magick(argb.width(), argb.height(), "BGRA", Magick::CharPixel, argb.constBits());
    // Asked of the source picture, because the ARGB32 copy has an alpha channel in every case.
    magick.matte(image.hasAlphaChannel());
    // The conversion to ARGB32 lost the grey format, so it is stated again here.
    if (image.format() == QImage::Format_Grayscale8)
        magick.colorSpace(Magick::GRAYColorspace);
    prepare(magick);
    magick.magick(coder);
    Magick::Blob blob;
    magick.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

} // namespace

QByteArray EncodeWithMagick(const QImage& image, const char* coder, const QByteArray& profile)
{
    return encodeWithMagick(image, coder, [&profile](Magick::Image& magick) {
        // Without a profile of its own, the picture is only tagged.
        if (!profile.isEmpty())
            magick.profile("ICC", Magick::Blob(profile.constData(), size_t(profile.size())));
    });
}

QByteArray EncodeCmykWithMagick(const QImage& image, const char* coder)
{
    return encodeWithMagick(image, coder,
                            [](Magick::Image& magick) { magick.colorSpace(Magick::CMYKColorspace); });
}

// Lays the file out as header, directory, bit depths, pixels, with one uncompressed strip for the
// whole picture. The directory comes before the data it points to, so its size is worked out
// first.
QByteArray BigEndianTiff(const QImage& image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const quint16 samples = alpha ? 4 : 3;
    QByteArray pixels;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            pixels.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            if (alpha)
                pixels.append(char(qAlpha(c)));
        }
    }
    struct Entry { quint16 tag, type; quint32 count, value; };
    const quint16 SHORT = 3, LONG = 4;
    // Entries stand in ascending tag order, as TIFF requires. The zeros of 258 and 273 are
    // placeholders, since both offsets depend on how many entries there are.
    std::vector<Entry> entries = {
        {256, SHORT, 1, quint32(argb.width())}, {257, SHORT, 1, quint32(argb.height())},
        {258, SHORT, samples, 0}, {259, SHORT, 1, 1}, {262, SHORT, 1, 2},
        {273, LONG, 1, 0}, {277, SHORT, 1, samples}, {278, SHORT, 1, quint32(argb.height())},
        {279, LONG, 1, quint32(pixels.size())}, {284, SHORT, 1, 1},
    };
    if (alpha)
        entries.push_back({338, SHORT, 1, 2}); // unassociated alpha
    // A count, twelve bytes per entry and the link to the next directory. Without alpha, 10
    // entries make 126 bytes, so the bit depths start at 134 and the pixels at 140; with alpha the
    // figures are 138, 146 and 154.
    const quint32 ifdSize = 2 + 12 * quint32(entries.size()) + 4;
    const quint32 bitsAt = 8 + ifdSize;
    const quint32 pixelsAt = bitsAt + 2 * samples;
    QByteArray tiff("MM\0*", 4);
    auto put16 = [&tiff](quint16 v) { char b[2]; qToBigEndian(v, b); tiff.append(b, 2); };
    auto put32 = [&tiff](quint32 v) { char b[4]; qToBigEndian(v, b); tiff.append(b, 4); };
    put32(8);
    put16(quint16(entries.size()));
    for (const Entry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        const quint32 value = e.tag == 258 ? bitsAt : e.tag == 273 ? pixelsAt : e.value;
        // A single SHORT fills the first two bytes of the four-byte value field, so in big-endian
        // order the padding must follow it. Written as a LONG it would read as 0.
        if (e.type == SHORT && e.count == 1) {
            put16(quint16(value));
            put16(0);
        } else {
            put32(value);
        }
    }
    // No further directory follows.
    put32(0);
    for (int i = 0; i < samples; ++i)
        put16(8);
    return tiff + pixels;
}

// Describes a picture of any size with just two stored blocks, one for the top and one for the
// bottom half; the entries of the offset array share them. The file therefore stays small while
// the declared width, height and page count grow.
QByteArray CraftedTiff(const TiffPlan& layout)
{
    const bool tiled = layout.tileSide > 0;
    const quint32 side = layout.tileSide;
    const quint32 rows = layout.rowsPerStrip > 0 ? layout.rowsPerStrip : layout.height;
    // Rounded up, so a partial block at the edge counts: width 100 with tiles of 64 gives 2
    // across.
    const quint32 across = tiled ? (layout.width + side - 1) / side : 1;
    const quint32 down = tiled ? (layout.height + side - 1) / side : (layout.height + rows - 1) / rows;
    const quint32 blockRows = tiled ? side : rows;
    const qsizetype blockBytes = qsizetype(tiled ? side : layout.width) * blockRows * 3;
    // A block's rows as if it began at that row of the picture: a single strip
    // is the whole picture, top red and bottom blue.
    auto block = [&](quint32 firstRow) {
        const qsizetype rowBytes = blockBytes / blockRows;
        QByteArray bytes;
        bytes.reserve(blockBytes);
        for (quint32 row = 0; row < blockRows; ++row) {
            const char* rgb = firstRow + row < layout.height / 2 ? "\xFF\x00\x00" : "\x00\x00\xFF";
            for (qsizetype i = 0; i < rowBytes; i += 3)
                bytes.append(rgb, 3);
        }
        return layout.deflate ? qCompress(bytes, 9).mid(4) : bytes; // a zlib stream
    };
    // The second block starts at the picture's height, beyond the red half, so it is blue
    // throughout.
    const QByteArray red = block(0), blue = block(layout.height);

    // The last four zeros hold the place of the first directory's offset, which is filled in once
    // the blocks and arrays are written.
    QByteArray tiff("II*\0\0\0\0\0", 8);
    auto put16 = [&tiff](quint16 v) { char b[2]; qToLittleEndian(v, b); tiff.append(b, 2); };
    auto put32 = [&tiff](quint32 v) { char b[4]; qToLittleEndian(v, b); tiff.append(b, 4); };
    const quint32 redAt = 8, blueAt = redAt + quint32(red.size());
    tiff += red + blue;
    const quint32 count = across * down;
    const quint32 offsetsAt = quint32(tiff.size());
    // i / across is the row of blocks. With a 256 x 256 picture and tiles of 64, blocks 0 to 7
    // start at rows 0 and 64, above 128, and point to red; 8 to 15 point to blue.
    for (quint32 i = 0; i < count; ++i)
        put32((i / across) * blockRows < layout.height / 2 ? redAt : blueAt);
    const quint32 countsAt = quint32(tiff.size());
    // A claimedBytes other than 0 is declared in place of the stored length, so the file can
    // announce more or less than it holds.
    for (quint32 i = 0; i < count; ++i)
        put32(layout.claimedBytes ? layout.claimedBytes : quint32(red.size()));
    const quint32 bitsAt = quint32(tiff.size());
    put16(8), put16(8), put16(8);

    struct Entry { quint16 tag, type; quint32 count, value; };
    const quint16 SHORT = 3, LONG = 4;
    // An array of one value is held in the entry itself.
    const quint32 offsets = count == 1 ? redAt : offsetsAt;
    const quint32 counts = count == 1 ? (layout.claimedBytes ? layout.claimedBytes : quint32(red.size())) : countsAt;
    std::vector<Entry> entries = {
        {256, LONG, 1, layout.width}, {257, LONG, 1, layout.height}, {258, SHORT, 3, bitsAt},
        {259, SHORT, 1, layout.deflate ? 8u : 1u}, {262, SHORT, 1, 2},
    };
    if (tiled) {
        entries.insert(entries.end(), {{277, SHORT, 1, 3}, {284, SHORT, 1, 1}, {322, LONG, 1, side},
                                       {323, LONG, 1, side}, {324, LONG, count, offsets},
                                       {325, LONG, count, counts}});
    } else {
        entries.insert(entries.end(), {{273, LONG, count, offsets}, {277, SHORT, 1, 3},
                                       {278, LONG, 1, rows}, {279, LONG, count, counts},
                                       {284, SHORT, 1, 1}});
    }
    const quint32 firstAt = quint32(tiff.size());
    qToLittleEndian<quint32>(firstAt, tiff.data() + 4);
    // The directories have equal size, which lets a page compute where the next one starts. Ten
    // strip entries make 126 bytes, eleven tile entries 138.
    const quint32 ifdSize = 2 + 12 * quint32(entries.size()) + 4;
    for (quint32 page = 0; page < layout.pages; ++page) {
        put16(quint16(entries.size()));
        for (const Entry& e : entries) {
            put16(e.tag), put16(e.type), put32(e.count);
            if (e.type == SHORT && e.count == 1)
                put16(quint16(e.value)), put16(0);
            else
                put32(e.value);
        }
        const bool last = page + 1 == layout.pages;
        // With three strip pages and firstAt 1000, the links are 1126 and 1252, then 0 to end the
        // chain, or 1000 again when pagesLoop is set.
        put32(!last ? firstAt + (page + 1) * ifdSize : layout.pagesLoop ? firstAt : 0);
    }
    return tiff;
}

// Drops the APP0 segment that the encoder writes directly after the start marker.
QByteArray JpegWithoutJfif(const QImage& image)
{
    QByteArray bytes = Encode(image, "jpeg");
    // FF D8, then FF E0 and the big-endian length of the APP0 segment.
    if (bytes.size() < 6 || quint8(bytes[3]) != 0xE0)
        qFatal("no JFIF segment to remove");
    const int length = (quint8(bytes[4]) << 8) | quint8(bytes[5]);
    // The length counts its own two bytes but not the marker's, hence the extra 2: a length of 16
    // removes 18 bytes.
    bytes.remove(2, 2 + length);
    return bytes;
}

// Puts an Exif segment where the JFIF one stood, directly behind the start marker. The orientation
// is written as given, so values outside 1 to 8 are possible too.
QByteArray JpegWithOrientation(const QImage& image, quint16 orientation)
{
    // APP1 "Exif": a little-endian TIFF header and one directory entry, the
    // Orientation tag (0x0112, SHORT, 1 value).
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    char value[4] = {};
    qToLittleEndian<quint16>(orientation, value);
    // The value field is four bytes wide with the SHORT at its start; the four zeros after it say
    // that no second directory follows.
    exif.append(value, 4).append(QByteArray(4, '\0'));
    QByteArray segment("\xFF\xE1", 2);
    char length[2];
    // The 32 bytes of content and the length field itself give 34.
    qToBigEndian<quint16>(quint16(exif.size() + 2), length);
    segment.append(length, 2).append(exif);
    return JpegWithoutJfif(image).insert(2, segment);
}

QByteArray JpegWithProfile(QByteArray jpeg, const QByteArray& profile)
{
    // One segment holds the whole profile: its name, sequence number 1 of 1.
    const QByteArray data = QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile;
    // The length field has 16 bits and counts itself, so with the 14 bytes of name and numbering a
    // profile may have up to 65519 bytes.
    if (data.size() + 2 > 0xFFFF)
        qFatal("profile too large for one segment");
    QByteArray segment("\xFF\xE2\0\0", 4);
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return jpeg.insert(2, segment + data);
}

// Returns a progressive JPEG in which one refinement scan stands repeats + 1 times in a row. The
// copies follow the original at once, so the Huffman tables it used are still in force for them.
QByteArray JpegWithRepeatedScan(const QImage& image, int repeats)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        qFatal("cannot write a progressive JPEG");
    // Walk the segments to the first scan whose successive approximation
    // refines earlier bits (Ah, the high nibble after Ss and Se, not zero).
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        const quint8 marker = quint8(bytes[at + 1]);
        const int length = (quint8(bytes[at + 2]) << 8) | quint8(bytes[at + 3]);
        if (marker != 0xDA) {
            // Skips the two marker bytes and the segment, whose length includes its own field.
            at += 2 + length;
            continue;
        }
        const int count = quint8(bytes[at + 4]);
        // Behind the component count come two bytes per component, then Ss, Se and the byte with
        // Ah and Al. For one component that byte is at + 9.
        const bool refinement = (quint8(bytes[at + 4 + 1 + 2 * count + 2]) >> 4) != 0;
        // The scan ends at the next marker that is neither stuffing nor a restart.
        qsizetype end = at + 2 + length;
        while (end + 1 < bytes.size()
               && !(quint8(bytes[end]) == 0xFF && quint8(bytes[end + 1]) != 0
                    && (quint8(bytes[end + 1]) & 0xF8) != 0xD0))
            ++end;
        if (refinement) {
            const QByteArray scan = bytes.mid(at, end - at);
            return bytes.insert(end, scan.repeated(repeats));
        }
        at = end;
    }
    qFatal("no refinement scan");
    return {};
}

// With an odd height the extra row is blue: 5 rows give 2 red and 3 blue.
QImage TopRedBottomBlue(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF0000FFu);
    // The painter is a temporary, so it has let go of the image before the return.
    QPainter(&image).fillRect(0, 0, width, height / 2, QColor(255, 0, 0));
    return image;
}

// Alpha falls from left to right and never reaches 0, because x stays below width: a width of 4
// gives 255, 192, 128 and 64. Red and green repeat every 256 pixels. It is drawn as ARGB32 and
// converted last, so the drawing does not depend on the format asked for.
QImage Fading(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(x & 255, y & 255, 96, 255 - x * 255 / width);
    }
    return image.convertToFormat(format);
}

QByteArray Pdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one point, so the rectangle below covers the top
    // left quarter of the 612 x 792 page.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        // The grey tells pages apart: page 1 has 40, page 6 has 240, page 7 wraps to 24. The
        // values repeat after 32 pages.
        const int grey = 40 * page % 256;
        painter.fillRect(0, 0, 306, 396, QColor(grey, grey, grey));
    }
    // Finishes the document; before this the bytes lack its closing part.
    painter.end();
    return bytes;
}

namespace {

// A PDF of these objects, numbered from 1, object 1 its catalog.
QByteArray PdfOfObjects(const std::vector<QByteArray>& objects)
{
    QByteArray pdf("%PDF-1.4\n");
    // One more than the objects given, for the free entry 0 that heads the table.
    const QByteArray count = QByteArray::number(qsizetype(objects.size()) + 1);
    QByteArray xref("xref\n0 " + count + "\n0000000000 65535 f \n");
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended. Object 1 follows the nine bytes of
        // the first line, so its entry reads 0000000009. Entries must be exactly 20 bytes long,
        // which the space before the line break provides.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(qsizetype(i) + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The table is appended right behind the objects, so their total length is its offset.
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<< /Size " + count + " /Root 1 0 R >>\nstartxref\n" + start
         + "\n%%EOF\n";
}

} // namespace

QByteArray PdfWithoutPages()
{
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// The page tree's root names itself as its own child, so a walk down the tree comes to no page and
// no end.
QByteArray PdfWithPageTreeLoop()
{
    return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                         "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

// Chains depth tree nodes above a single page. With a depth of 3, objects 2, 3 and 4 are nodes and
// object 5 is the page, whose parent is 4.
QByteArray PdfWithNestedPageTree(int depth)
{
    // Object 2 is the root of the tree, object depth + 1 its deepest node, and
    // the page after it.
    std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    for (int node = 2; node <= depth + 1; ++node) {
        const QByteArray parent = node > 2 ? " /Parent " + QByteArray::number(node - 1) + " 0 R" : "";
        objects.push_back("<< /Type /Pages /Kids [" + QByteArray::number(node + 1) + " 0 R] /Count 1"
                          + parent + " >>");
    }
    objects.push_back("<< /Type /Page /Parent " + QByteArray::number(depth + 1)
                      + " 0 R /MediaBox [0 0 612 792] >>");
    return PdfOfObjects(objects);
}

QByteArray PdfOfContent(const QByteArray& content, bool deflate)
{
    // qCompress gives a zlib stream behind its own 4-byte length.
    const QByteArray stream = deflate ? qCompress(content).mid(4) : content;
    const QByteArray filter = deflate ? " /Filter /FlateDecode" : "";
    // The length is that of the stream as stored, after any deflating.
    return PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(stream.size()) + filter + " >>\nstream\n" + stream
            + "\nendstream",
    });
}

// Declares a picture of the given size but stores no coefficients, so a large width and height
// cost a few bytes per tile. The tile number has 16 bits, which limits how many tiles the size may
// produce.
QByteArray Jp2Codestream(int width, int height, int levels)
{
    constexpr int kTile = 1024;
    constexpr int kComponents = 3;
    QByteArray bytes;
    const auto put16 = [&bytes](quint16 v) { bytes += char(v >> 8), bytes += char(v & 0xFF); };
    const auto put32 = [&put16](quint32 v) { put16(quint16(v >> 16)), put16(quint16(v)); };
    put16(0xFF4F); // start of codestream
    put16(0xFF51); // image and tile size: 8-bit unsigned components, no subsampling
    // The segment length counts itself but not the marker: 47 for three components.
    put16(38 + 3 * kComponents);
    put16(0);
    for (const quint32 v : {quint32(width), quint32(height), 0u, 0u, quint32(kTile), quint32(kTile), 0u, 0u})
        put32(v);
    put16(kComponents);
    for (int c = 0; c < kComponents; ++c)
        bytes += QByteArray("\x07\x01\x01", 3);
    put16(0xFF52); // coding style: one layer, 64 x 64 code-blocks, reversible 5/3 wavelet
    put16(12);
    bytes += QByteArray("\x00\x00\x00\x01\x00", 5);
    bytes += char(levels); // wavelet levels: levels + 1 resolutions
    bytes += QByteArray("\x04\x04\x00\x01", 4);
    put16(0xFF5C); // quantisation: none, two guard bits, the exponents of each band
    // One exponent for the lowest band and three for each level, so 5 levels give 19.
    put16(3 + 3 * levels + 1);
    bytes += char(0x40);
    // The exponent sits in the upper five bits of its byte, hence the shift.
    bytes += char(8 << 3);
    for (int level = 0; level < levels; ++level)
        bytes += QByteArray(1, char(9 << 3)) + char(9 << 3) + char(10 << 3);
    // Every tile holds one empty packet per resolution and component.
    const int tiles = ((width + kTile - 1) / kTile) * ((height + kTile - 1) / kTile);
    const int packets = (levels + 1) * kComponents;
    for (int tile = 0; tile < tiles; ++tile) {
        put16(0xFF90);
        put16(10);
        put16(quint16(tile));
        // The tile's length runs from its own marker: 12 bytes of header, 2 of the data marker and
        // one per packet. Five levels make 18 packets and a length of 32.
        put32(12 + 2 + packets);
        bytes += QByteArray("\x00\x01", 2);
        put16(0xFF93);
        // A packet whose first bit is 0 is empty, so one zero byte stands for each.
        bytes += QByteArray(packets, '\0');
    }
    put16(0xFFD9);
    return bytes;
}

QByteArray Icns()
{
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    for (const auto& [type, size] : {std::pair{"icp4", 16}, std::pair{"icp5", 32}}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(qRgba(10, 200, 30, 255));
        entries.emplace_back(type, Encode(image, "png"));
    }
    return IcnsOf(entries);
}

// Entries are written in the order given, duplicates included. A type needs four characters, since
// the length goes in at offset 4 of the entry's header; longer ones are cut.
QByteArray IcnsOf(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    // The icns format: "icns", total length, then typed entries.
    QByteArray body;
    for (const auto& [type, data] : entries) {
        QByteArray header = type.left(4) + QByteArray(4, '\0');
        // Lengths in this format include the eight bytes of type and length.
        qToBigEndian<quint32>(quint32(data.size() + 8), header.data() + 4);
        body += header + data;
    }
    QByteArray file("icns\0\0\0\0", 8);
    qToBigEndian<quint32>(quint32(body.size() + 8), file.data() + 4);
    return file + body;
}

// The checksum PNG uses, computed bit by bit from the low end. Empty data gives 0.
quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

namespace {

// One PNG chunk: length, type, data and CRC.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    char word[4];
    qToBigEndian<quint32>(quint32(data.size()), word);
    // The checksum covers type and data but not the length, while the length counts the data
    // alone.
    const QByteArray typed = QByteArray(type) + data;
    QByteArray bytes(word, 4);
    bytes += typed;
    qToBigEndian<quint32>(Crc32(typed), word);
    return bytes.append(word, 4);
}

} // namespace

QByteArray PngOfSize(quint32 width, quint32 height)
{
    // The header, then an IDAT holding the first row (filter byte and black
    // RGB samples), then IEND.
    const QByteArray header = PngHeader(width, height);
    const QByteArray row(1 + 3 * qsizetype(width), '\0');
    // The first 33 bytes are the signature (8) and the header chunk (25); the cut leaves out the
    // zeros PngHeader appends. The data is one row whatever the height, 301 bytes before deflating
    // for a width of 100.
    return header.left(33) + pngChunk("IDAT", qCompress(row).mid(4)) + pngChunk("IEND", {});
}

QByteArray PngWithCompressedTexts(const QImage& image, int texts)
{
    // Each zTXt chunk: a keyword, the compression method 0, and 8 MB of text
    // deflated to a few kilobytes; they stand between the header and the data.
    const QByteArray text =
        QByteArray("Comment\0\0", 9) + qCompress(QByteArray(8'000'000, 'a'), 9).mid(4);
    // The chunk is deflated once and its bytes repeated, so many texts cost little time to build.
    return Encode(image, "png").insert(33, pngChunk("zTXt", text).repeated(texts));
}

// Inserts the chunk directly behind the header chunk, ahead of the image data. The type needs four
// characters.
QByteArray PngWithChunk(QByteArray png, const char* type, const QByteArray& data)
{
    return png.insert(33, pngChunk(type, data));
}

// A profile must precede the palette and the image data, which the place behind the header
// ensures.
QByteArray PngWithProfile(QByteArray png, const QByteArray& profile)
{
    // The profile's name, the compression method 0, the deflated profile.
    return PngWithChunk(std::move(png), "iCCP", QByteArray("icc\0\0", 5) + qCompress(profile).mid(4));
}

// Gives a header with a valid checksum for any size, followed by 64 zero bytes instead of further
// chunks.
QByteArray PngHeader(quint32 width, quint32 height)
{
    QByteArray ihdr("IHDR");
    char fields[13] = {};
    qToBigEndian<quint32>(width, fields);
    // The three bytes left at 0 after the colour type mean deflate, the standard filters and no
    // interlacing.
    qToBigEndian<quint32>(height, fields + 4);
    fields[8] = 8; // bit depth
    fields[9] = 2; // RGB
    ihdr.append(fields, 13);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char word[4];
    qToBigEndian<quint32>(13, word);
    png.append(word, 4).append(ihdr);
    qToBigEndian<quint32>(Crc32(ihdr), word);
    png.append(word, 4);
    png.append(QByteArray(64, '\0'));
    return png;
}

namespace {

// Writes a signed number with 16 fraction bits: 0.9642 becomes 63190. The four bytes at that place
// must exist already.
void putS15Fixed16(QByteArray& bytes, qsizetype at, double value)
{
    qToBigEndian<qint32>(qint32(qRound(value * 65536)), bytes.data() + at);
}

QByteArray iccXyz(double x, double y, double z)
{
    QByteArray tag("XYZ \0\0\0\0", 8);
    tag.resize(20);
    putS15Fixed16(tag, 8, x);
    putS15Fixed16(tag, 12, y);
    putS15Fixed16(tag, 16, z);
    return tag;
}

QByteArray iccText(const char* text)
{
    // A multi-localised Unicode text of one English record.
    const QString value = QString::fromLatin1(text);
    // The literal is split because the e would otherwise be read as part of the hexadecimal escape
    // before it.
    QByteArray tag("mluc\0\0\0\0\0\0\0\x01\0\0\0\x0C" "enUS", 20);
    tag.resize(28);
    // The text is UTF-16, so its length in bytes is twice the characters, 8 for "Grey". It starts
    // at 28, behind the header and the single record.
    qToBigEndian<quint32>(quint32(value.size() * 2), tag.data() + 20);
    qToBigEndian<quint32>(28, tag.data() + 24);
    for (const QChar c : value) {
        char unit[2];
        qToBigEndian<quint16>(c.unicode(), unit);
        tag.append(unit, 2);
    }
    return tag;
}

} // namespace

// Assembles header, tag table and tag data, in that order. The connection argument must supply
// four characters, as that many are copied whatever it holds.
QByteArray GreyProfile(double gamma, const char* connection)
{
    constexpr double kD50[] = {0.9642, 1.0, 0.8249};
    QByteArray curve("curv\0\0\0\0\0\0\0\x01\0\0", 14);
    // A curve with a single value is a gamma with 8 fraction bits: 2.2 is stored as 563, about
    // 2.199.
    qToBigEndian<quint16>(quint16(qRound(gamma * 256)), curve.data() + 12);
    const std::pair<const char*, QByteArray> tags[] = {
        {"desc", iccText("Grey")},
        {"cprt", iccText("none")},
        {"wtpt", iccXyz(kD50[0], kD50[1], kD50[2])},
        {"kTRC", curve},
    };
    const qsizetype count = qsizetype(std::size(tags));
    QByteArray table(4 + 12 * count, '\0');
    qToBigEndian<quint32>(quint32(count), table.data());
    QByteArray data;
    // Four tags make a table of 52 bytes, so the data starts at 180, with the next tags at 216,
    // 252 and 272.
    const qsizetype dataStart = 128 + table.size();
    for (qsizetype i = 0; i < count; ++i) {
        char* entry = table.data() + 4 + 12 * i;
        memcpy(entry, tags[i].first, 4);
        qToBigEndian<quint32>(quint32(dataStart + data.size()), entry + 4);
        qToBigEndian<quint32>(quint32(tags[i].second.size()), entry + 8);
        data += tags[i].second;
        // Tags must start at multiples of four. The 14-byte curve gets two zeros, while its table
        // entry keeps the true size.
        data.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    // The header of a version 4 display profile of grey.
    QByteArray header(128, '\0');
    header.replace(8, 4, QByteArray("\x04\x20\0\0", 4));
    // Device class, colour space and connection space, four characters each; the replacement has
    // the length of what it replaces, so later offsets hold.
    header.replace(12, 12, QByteArray("mntrGRAY") + QByteArray(connection, 4));
    header.replace(36, 4, "acsp");
    putS15Fixed16(header, 68, kD50[0]);
    putS15Fixed16(header, 72, kD50[1]);
    putS15Fixed16(header, 76, kD50[2]);
    QByteArray profile = header + table + data;
    // The total size goes in last, when it is known: 288 bytes with these tags.
    qToBigEndian<quint32>(quint32(profile.size()), profile.data());
    return profile;
}

// Replaces an existing file of that name and returns the full path. The folder must exist already.
QString Write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace picturefiles
