// The walks over a JPEG's segments and a PNG's chunks, and the readers of the
// size a Photoshop, PICT or JPEG 2000 header announces, that judge a file
// before its decoder sees it.
#include "platform/core/ImporterHeader.h"
#include "platform/core/JpegLayout.h"
#include "platform/core/PngLayout.h"
#include "platform/core/TiffLayout.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

namespace {

// The counts expected below rest on what Qt's writer makes of this picture: one scan when
// baseline, ten when progressive, with chroma halved in both directions.
QByteArray Jpeg(bool progressive)
{
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(0xFF336699u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

platform::JpegLayout Walk(const QByteArray& bytes, qsizetype size)
{
    return platform::ReadJpegLayout(reinterpret_cast<const uchar*>(bytes.constData()), size);
}

platform::JpegLayout Walk(const QByteArray& bytes)
{
    return Walk(bytes, bytes.size());
}

// The length covers the data alone, not the type or the checksum. The checksum is four zeros
// whatever the data, and the walk is expected to count such chunks all the same.
QByteArray PngChunk(const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    return QByteArray(length, 4) + type + data + QByteArray(4, '\0');
}

// Unlike a PNG chunk's, a box's length includes its own 8 bytes of length and type: 14 bytes of
// contents give 22.
QByteArray Box(const char* type, const QByteArray& contents)
{
    return Big32(quint32(8 + contents.size())) + type + contents;
}

// The size has to be given: the literal starts with a zero byte, at which a plain C string would
// end.
const QByteArray kJp2Signature("\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A", 12);

// Height comes before width here. The six bytes after them only fill the box up to its 14 bytes of
// contents.
QByteArray Ihdr(quint32 width, quint32 height)
{
    return Box("ihdr", Big32(height) + Big32(width) + QByteArray(6, '\x03'));
}

// Height before width again. The width takes bytes 18 to 21, so a header cut to 21 bytes lacks its
// last byte.
QByteArray Psd(quint16 version, quint32 width, quint32 height)
{
    return "8BPS" + Big16(version) + QByteArray(6, '\0') + Big16(3) + Big32(height) + Big32(width)
        + Big16(8) + Big16(3);
}

// 512 bytes of preamble and a 2-byte size come before the frame, whose four sides are signed and
// run top, left, bottom, right up to byte 522.
QByteArray Pict(qint16 top, qint16 left, qint16 bottom, qint16 right)
{
    return QByteArray(512, '\0') + Big16(0) + Big16(quint16(top)) + Big16(quint16(left))
        + Big16(quint16(bottom)) + Big16(quint16(right)) + QByteArray("\x00\x11\x02\xFF", 4);
}

// SOC, then SIZ announcing that extent at that offset.
QByteArray Codestream(quint32 width, quint32 height, quint32 offset)
{
    // SIZ gives the far corner and not the extent, so the offset is added here and the reader has
    // to take it off again.
    return QByteArray("\xFF\x4F\xFF\x51", 4) + Big16(41) + Big16(0) + Big32(width + offset)
        + Big32(height + offset) + Big32(offset) + Big32(offset) + QByteArray(20, '\0');
}

} // namespace

// Most files are put together in memory by the helpers above, so that a test can cut them, reorder
// them or make a length lie; the JPEGs come from a real encoder.
class TestPictureFileLayout : public QObject {
    Q_OBJECT
private slots:
    // 100 x 60 in 4:2:0: luma 13 x 8 blocks, each chroma 7 x 4.
    void baselineJpegHasOneScanAndNoBuffer()
    {
        const auto layout = Walk(Jpeg(false));
        QVERIFY(layout.frame);
        QCOMPARE(QSize(layout.width, layout.height), QSize(100, 60));
        QCOMPARE(layout.scans, 1);
        // Partial blocks count as whole ones: 100 / 8 = 12.5 gives 13 and 60 / 8 = 7.5 gives 8.
        // Chroma is 50 x 30, hence 7 x 4. That makes 160 blocks.
        QCOMPARE(layout.scanBlocks, 104 + 2 * 28);
        QCOMPARE(layout.bufferedBytes, 0);
    }

    // Every coefficient kept, luma rounded up to whole 2 x 2 units: 14 x 8.
    void progressiveJpegBuffersEveryCoefficient()
    {
        const auto layout = Walk(Jpeg(true));
        QCOMPARE(layout.scans, 10);
        // A block keeps 64 coefficients of 2 bytes: (112 + 56) * 128 = 21504 bytes.
        QCOMPARE(layout.bufferedBytes, (14 * 8 + 2 * 28) * 64 * 2);
        // 160 is one pass over all the blocks, 104 + 56. The scans go over the same blocks again
        // and again, and the sum has to show it.
        QVERIFY(layout.scanBlocks > 5 * 160);
    }

    // A file cut anywhere is walked as far as it goes, never beyond.
    void cutFilesAreWalkedAsFarAsTheyGo()
    {
        const QByteArray jpeg = Jpeg(true);
        int scans = 0;
        // From no bytes at all to the whole file, one more each time: a longer cut may never show
        // fewer scans than a shorter one.
        for (qsizetype size = 0; size <= jpeg.size(); ++size) {
            const QByteArray cut = jpeg.left(size); // its own buffer, exactly that long
            const auto layout = Walk(cut);
            QVERIFY(layout.scans >= scans);
            QVERIFY(layout.scans <= 10);
            scans = layout.scans;
        }
        QCOMPARE(scans, 10);
    }

    // Stuffed FF bytes and restart markers belong to the scan; nothing after
    // the end of the picture counts.
    void entropyDataIsSkippedToTheNextMarker()
    {
        const QByteArray sos("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
        // A stuffed byte, a restart marker, and a restart marker behind a fill byte: none of them
        // may end the scan.
        const QByteArray data("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF\xD3\x78", 11);
        const QByteArray eoi("\xFF\xD9", 2);
        // Two scans before the end of the picture and one after it, so 2 and not 3. No frame
        // header comes first, and the scans count nevertheless.
        const QByteArray file = QByteArray("\xFF\xD8", 2) + sos + data + sos + data + eoi + sos + data;
        QCOMPARE(Walk(file).scans, 2);
        QCOMPARE(Walk(QByteArray("GIF89a")).scans, 0);
        // This frame header claims 65535 bytes and the file ends right there, so it does not count
        // as a frame.
        QVERIFY(!Walk(QByteArray("\xFF\xD8\xFF\xC0\xFF\xFF", 6)).frame);
    }

    void importerHeaderSizes_data()
    {
        QTest::addColumn<QString>("coder");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("width");  // 0: not parsed
        QTest::addColumn<qint64>("height");

        // The size sits in ihdr, inside jp2h, so the reader has to step into that box. jp2h is 8 +
        // 22 + 15 = 45 bytes long.
        const QByteArray header = Box("jp2h", Ihdr(30000, 20000) + Box("colr", "xxxxxxx"));
        const QByteArray ftyp = Box("ftyp", "jp2 \0\0\0\0jp2 ");
        QTest::newRow("PSD") << "PSD" << Psd(1, 30000, 20000) << 30000ll << 20000ll;
        // Version 2 is read with the same layout as version 1 and may be larger; version 3 is
        // turned down though its header is otherwise whole.
        QTest::newRow("large document") << "PSD" << Psd(2, 300000, 10) << 300000ll << 10ll;
        QTest::newRow("PSD of version 3") << "PSD" << Psd(3, 10, 10) << 0ll << 0ll;
        QTest::newRow("PSD cut") << "PSD" << Psd(1, 10, 10).left(21) << 0ll << 0ll;
        // The frame's origin is taken off: 30020 - 20 = 30000 wide and 32767 - 10 = 32757 high.
        QTest::newRow("PICT") << "PICT" << Pict(10, 20, 32767, 30020) << 30000ll << 32757ll;
        // Turned down for its negative top, although bottom minus top would give a height of 20.
        QTest::newRow("PICT of negative frame") << "PICT" << Pict(-10, 0, 10, 10) << 0ll << 0ll;
        QTest::newRow("PICT of empty frame") << "PICT" << Pict(10, 0, 10, 10) << 0ll << 0ll;
        // The right side ends at byte 522, so 521 bytes lose half of it.
        QTest::newRow("PICT cut") << "PICT" << Pict(0, 0, 10, 10).left(521) << 0ll << 0ll;
        QTest::newRow("JP2") << "JP2" << kJp2Signature + ftyp + header << 30000ll << 20000ll;
        // A box of length 1 gives its length in the next 8 bytes.
        QTest::newRow("JP2, long box before")
            << "JP2" << kJp2Signature + Big32(1) + "xml " + QByteArray(7, '\0') + '\x18'
                   + QByteArray(8, 'x') + header
            << 30000ll << 20000ll;
        // Fewer than the 45 bytes jp2h announces are left after the cut, so no size is taken from
        // it.
        QTest::newRow("JP2 cut in its header box")
            << "JP2" << (kJp2Signature + ftyp + header).left(60) << 0ll << 0ll;
        // A good header box follows, but the walk cannot step over a box that ends beyond the
        // file.
        QTest::newRow("JP2 box longer than the file")
            << "JP2" << kJp2Signature + Big32(0x7FFFFFFF) + "ftyp" + header << 0ll << 0ll;
        // A length of 2 is less than the 8 bytes of the box's own head, so there is no next box to
        // step to.
        QTest::newRow("JP2 box of length 2") << "JP2" << kJp2Signature + Big32(2) + "ftyp" + header
                                             << 0ll << 0ll;
        // The file holds 30007 and 20007; the offset of 7 comes off both.
        QTest::newRow("codestream") << "JP2" << Codestream(30000, 20000, 7) << 30000ll << 20000ll;
        // 21 bytes end within the second offset, without which the height cannot be told.
        QTest::newRow("codestream cut") << "JP2" << Codestream(1, 1, 0).left(21) << 0ll << 0ll;
    }

    void importerHeaderSizes()
    {
        QFETCH(QString, coder);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        // Whatever is neither PSD nor PICT goes to the JPEG 2000 reader, which has to tell boxed
        // files from bare codestreams by itself.
        const auto reader = coder == QLatin1String("PSD")    ? platform::PsdHeaderSize
                          : coder == QLatin1String("PICT") ? platform::PictHeaderSize
                                                           : platform::Jp2HeaderSize;
        // Its own buffer, exactly that long.
        const QByteArray exact(bytes.constData(), bytes.size());
        const auto size = reader(reinterpret_cast<const uchar*>(exact.constData()), exact.size());
        QCOMPARE(size.width, width);
        QCOMPARE(size.height, height);
        QCOMPARE(size.known(), width > 0);
    }

    // Each entry's type, and the size of the PNG or JPEG 2000 data it holds.
    void icnsEntries()
    {
        // Only the start of a PNG: the nine zeros stand for the rest of its header and the
        // checksum, enough to read a size from.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR"
            + Big32(12000) + Big32(9000) + QByteArray(9, '\0');
        const QByteArray jp2 = kJp2Signature + Box("jp2h", Ihdr(640, 480));
        // An icon file's entry: its type, then its length.
        const auto entry = [](const char* type, const QByteArray& data) {
            return type + Big32(quint32(8 + data.size())) + data;
        };
        const QByteArray body =
            entry("TOC ", Big32(0)) + entry("ic10", png) + entry("is32", "xxxx") + entry("ic09", jp2);
        // The ic08 entry claims 100 bytes and has only its 8-byte head. It also lies outside the
        // length given in the file's header, and is not listed.
        QByteArray file = "icns" + Big32(quint32(8 + body.size())) + body + "ic08" + Big32(100);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        const auto entries = platform::ReadIcnsEntries(buffer);
        QCOMPARE(entries.size(), size_t(4)); // the last one runs past the end
        QCOMPARE(entries[0].type, QByteArray("TOC "));
        // An entry that holds neither PNG nor JPEG 2000 data is still listed, with its size
        // unknown.
        QVERIFY(!entries[0].size.known());
        QCOMPARE(entries[1].size.width, 12000);
        QCOMPARE(entries[1].size.height, 9000);
        QVERIFY(!entries[2].size.known());
        QCOMPARE(entries[3].type, QByteArray("ic09"));
        QCOMPARE(entries[3].size.width, 640);
        QCOMPARE(entries[3].size.height, 480);
        QByteArray other("PNG is not an icon file");
        QBuffer notIcns(&other);
        notIcns.open(QIODevice::ReadOnly);
        QVERIFY(platform::ReadIcnsEntries(notIcns).empty());
    }

    // The strips or tiles of the first directory, from the picture's size or
    // its offsets list, whichever is more; classic and big TIFF, both byte orders.
    void tiffStrips_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("strips"); // -1: no directory
        // count may claim far more values than the file holds, as with 250 offsets and no list
        // behind them: the reader has to go by the count alone.
        struct Field { quint16 tag, type; quint64 count, value; };
        // One directory right after the header; values held in the entries.
        const auto tiff = [](bool little, bool big, std::vector<Field> fields) {
            QByteArray bytes(little ? "II" : "MM");
            auto put = [&bytes, little](quint64 value, int size) {
                for (int i = 0; i < size; ++i) {
                    const int shift = 8 * (little ? i : size - 1 - i);
                    bytes.append(char((value >> shift) & 0xFF));
                }
            };
            // The classic header is 8 bytes long and the big one 2 + 2 + 2 + 2 + 8 = 16, so the
            // offsets 8 and 16 both point right behind it.
            put(big ? 43 : 42, 2);
            if (big)
                put(8, 2), put(0, 2), put(16, 8);
            else
                put(8, 4);
            put(fields.size(), big ? 8 : 2);
            for (const Field& f : fields) {
                put(f.tag, 2), put(f.type, 2), put(f.count, big ? 8 : 4);
                const int valueSize = big ? 8 : 4;
                // A value shorter than its field comes first and zeros fill the rest, in either
                // byte order: a big-endian SHORT of 100 is 00 64 00 00.
                const int size = f.type == 3 ? 2 : f.type == 4 ? 4 : 8;
                put(f.value, size), put(0, valueSize - size);
            }
            put(0, big ? 8 : 4);
            return bytes;
        };
        const quint16 SHORT = 3, LONG = 4, LONG8 = 16;
        // 1000 rows in strips of 4 give 250, the same as the count of offsets, so both ways to the
        // number agree.
        const std::vector<Field> strips = {{256, SHORT, 1, 100}, {257, LONG, 1, 1000},
                                           {273, LONG, 250, 0}, {278, SHORT, 1, 4}};
        QTest::newRow("little-endian strips") << tiff(true, false, strips) << 250ll;
        QTest::newRow("big-endian strips") << tiff(false, false, strips) << 250ll;
        QTest::newRow("big TIFF strips") << tiff(true, true, {{256, LONG8, 1, 100}, {257, LONG8, 1, 1000},
                                                               {273, LONG8, 250, 0}, {278, LONG8, 1, 4}})
                                         << 250ll;
        // Ten rows cannot fill 900000 strips, but the list claims them and the larger number wins.
        QTest::newRow("offsets list longer than the picture")
            << tiff(true, false, {{257, LONG, 1, 10}, {273, LONG, 900000, 0}}) << 900000ll;
        // The other way round: 600000 strips of one row each outweigh a list of one offset.
        QTest::newRow("one offset, a strip a row")
            << tiff(true, false, {{257, LONG, 1, 600000}, {273, LONG, 1, 8}, {278, SHORT, 1, 1}})
            << 600000ll;
        // Without field 278 the whole picture is one strip, however many rows it has.
        QTest::newRow("one strip by default")
            << tiff(true, false, {{257, LONG, 1, 5000}, {273, LONG, 1, 8}}) << 1ll;
        // 1000 / 16 = 62.5 rounds up to 63 tiles each way. With the planes stored apart that is
        // counted once for each of the 4: 15876.
        QTest::newRow("tiles in four planes")
            << tiff(false, false, {{256, LONG, 1, 1000}, {257, LONG, 1, 1000}, {277, SHORT, 1, 4},
                                   {284, SHORT, 1, 2}, {322, SHORT, 1, 16}, {323, SHORT, 1, 16},
                                   {324, LONG, 1, 0}})
            << 63ll * 63 * 4;
        // The product is close to 2^64 and would not fit a signed 64-bit number; the count stops
        // at 2^40 instead.
        QTest::newRow("tiles 1 x 1 over 4G x 4G")
            << tiff(true, false, {{256, LONG, 1, 0xFFFFFFFF}, {257, LONG, 1, 0xFFFFFFFF},
                                  {322, SHORT, 1, 1}, {323, SHORT, 1, 1}})
            << (1ll << 40);
        // The directory is said to be at 65535 in a file of 8 bytes.
        QTest::newRow("directory beyond the file")
            << QByteArray("II\x2A\x00\xFF\xFF\x00\x00", 8) << -1ll;
        QTest::newRow("not a TIFF") << QByteArray("GIF89a\0\0") << -1ll;
        // 8 bytes of header, 2 of count and 12 for the first entry leave 8 for the second, which
        // loses its value, the height. There is a directory, hence 0 and not -1, but no strips.
        QTest::newRow("directory cut") << tiff(true, false, strips).left(30) << 0ll;
    }

    void tiffStrips()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, strips);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const auto layout = platform::ReadTiffLayout(buffer);
        QCOMPARE(layout.directory, strips >= 0);
        QCOMPARE(layout.strips, qMax(strips, 0ll));
    }

    void pngChunksAndCompressedTexts()
    {
        const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        const QByteArray header = PngChunk("IHDR", QByteArray(13, '\x01'));
        const QByteArray texts = PngChunk("zTXt", "k\0\0xx").repeated(3) + PngChunk("iTXt", "k");
        const QByteArray end = PngChunk("IEND", {});
        // 1 header, 4 texts, 1 tEXt and 1 end make 7 chunks. The texts after the end are not seen,
        // and tEXt is not among the compressed ones.
        const auto layout = WalkPng(signature + header + texts + PngChunk("tEXt", "k") + end + texts);
        QCOMPARE(layout.chunks, 7);
        QCOMPARE(layout.compressedTexts, 4);
        // A chunk longer than the file ends the walk.
        QByteArray cut = signature + header + PngChunk("zTXt", QByteArray(100, 'a'));
        // The chunk takes 8 + 100 + 4 = 112 bytes and keeps 62: its head is whole, but its data
        // runs out, so only the header chunk counts.
        cut.chop(50);
        QCOMPARE(WalkPng(cut).chunks, 1);
        QCOMPARE(WalkPng(cut).compressedTexts, 0);
    }

    void pngHeaderAndTransparency_data()
    {
        QTest::addColumn<QByteArray>("chunks");
        QTest::addColumn<int>("colourType");
        QTest::addColumn<int>("bitDepth");
        QTest::addColumn<bool>("transparency");

        // Width, height, bit depth 16, colour type 2 (RGB), compression, filter, interlace.
        const QByteArray rgb16 = PngChunk("IHDR", Big32(37) + Big32(23) + QByteArray("\x10\x02\0\0\0", 5));
        const QByteArray data = PngChunk("IDAT", "xx");
        const QByteArray transparent = PngChunk("tRNS", QByteArray(6, '\x01'));
        const QByteArray end = PngChunk("IEND", {});
        QTest::newRow("no tRNS") << rgb16 + data + end << 2 << 16 << false;
        QTest::newRow("tRNS before the data") << rgb16 + transparent + data + end << 2 << 16 << true;
        // The decoder ignores it there.
        QTest::newRow("tRNS after the data") << rgb16 + data + transparent + end << 2 << 16 << false;
        QTest::newRow("tRNS after the end") << rgb16 + data + end + transparent << 2 << 16 << false;
        // A header counts only as the first chunk, so colour type and depth keep their unset
        // values, -1 and 0. The tRNS is noted regardless, as it comes before the data.
        QTest::newRow("header not first") << transparent + rgb16 + data + end << -1 << 0 << true;
        // 4 of the 13 bytes a header needs: nothing is taken from it.
        QTest::newRow("header cut short") << PngChunk("IHDR", Big32(37)) + data + end << -1 << 0 << false;
    }

    void pngHeaderAndTransparency()
    {
        QFETCH(QByteArray, chunks);
        QFETCH(int, colourType);
        QFETCH(int, bitDepth);
        QFETCH(bool, transparency);
        const auto layout = WalkPng(QByteArray("\x89PNG\r\n\x1a\n", 8) + chunks);
        QCOMPARE(layout.colourType, colourType);
        QCOMPARE(layout.bitDepth, bitDepth);
        QCOMPARE(layout.transparency, transparency);
    }
};

QTEST_MAIN(TestPictureFileLayout)
#include "tst_picturefilelayout.moc"
