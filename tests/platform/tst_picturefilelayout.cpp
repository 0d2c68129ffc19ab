// The walks over a JPEG's segments and a PNG's chunks that judge a file
// before its decoder sees it.
#include "platform/core/JpegLayout.h"
#include "platform/core/PngLayout.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

namespace {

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

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    return QByteArray(length, 4) + type + data + QByteArray(4, '\0');
}

platform::PngLayout WalkPng(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return platform::ReadPngLayout(buffer);
}

} // namespace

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
        QCOMPARE(layout.scanBlocks, 104 + 2 * 28);
        QCOMPARE(layout.bufferedBytes, 0);
    }

    // Every coefficient kept, luma rounded up to whole 2 x 2 units: 14 x 8.
    void progressiveJpegBuffersEveryCoefficient()
    {
        const auto layout = Walk(Jpeg(true));
        QCOMPARE(layout.scans, 10);
        QCOMPARE(layout.bufferedBytes, (14 * 8 + 2 * 28) * 64 * 2);
        QVERIFY(layout.scanBlocks > 5 * 160);
    }

    // A file cut anywhere is walked as far as it goes, never beyond.
    void cutFilesAreWalkedAsFarAsTheyGo()
    {
        const QByteArray jpeg = Jpeg(true);
        int scans = 0;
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
        const QByteArray data("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF\xD3\x78", 11);
        const QByteArray eoi("\xFF\xD9", 2);
        const QByteArray file = QByteArray("\xFF\xD8", 2) + sos + data + sos + data + eoi + sos + data;
        QCOMPARE(Walk(file).scans, 2);
        QCOMPARE(Walk(QByteArray("GIF89a")).scans, 0);
        QVERIFY(!Walk(QByteArray("\xFF\xD8\xFF\xC0\xFF\xFF", 6)).frame);
    }

    void pngChunksAndCompressedTexts()
    {
        const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        const QByteArray header = PngChunk("IHDR", QByteArray(13, '\x01'));
        const QByteArray texts = PngChunk("zTXt", "k\0\0xx").repeated(3) + PngChunk("iTXt", "k");
        const QByteArray end = PngChunk("IEND", {});
        const auto layout = WalkPng(signature + header + texts + PngChunk("tEXt", "k") + end + texts);
        QCOMPARE(layout.chunks, 7);
        QCOMPARE(layout.compressedTexts, 4);
        // A chunk longer than the file ends the walk.
        QByteArray cut = signature + header + PngChunk("zTXt", QByteArray(100, 'a'));
        cut.chop(50);
        QCOMPARE(WalkPng(cut).chunks, 1);
        QCOMPARE(WalkPng(cut).compressedTexts, 0);
    }
};

QTEST_MAIN(TestPictureFileLayout)
#include "tst_picturefilelayout.moc"
