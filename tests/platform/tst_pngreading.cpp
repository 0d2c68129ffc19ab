// PNG files of every colour type and bit depth, with and without a tRNS chunk,
// interlaced or not, written here with libpng: each opens as the samples
// written say, picture and mask, whether Qt's reader or libpng reads it.
#include "platform/core/LibpngReader.h"
#include "platform/core/PictureFileReader.h"
#include "platform/core/PngLayout.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

struct Chunk {
    QByteArray type;
    QByteArray data;
};
using Chunks = QList<Chunk>;

struct PngPlan {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool transparency = false;
    bool interlaced = false;
    // Written after the header, before any palette.
    Chunks colourChunks = {};
    // 16-bit samples made of one byte twice, the 8-bit file's samples widened.
    bool repeatedBytes = false;
    int width = 37;
    int height = 23;
};

// The file and the picture its samples stand for: 8-bit colours as stored,
// also under transparent pixels, and their opacity.
struct PngFixture {
    QByteArray file;
    QImage expected; // ARGB32
};

int Channels(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1; // palette index
    }
}

bool HasAlphaChannel(int colourType)
{
    return (colourType & PNG_COLOR_MASK_ALPHA) != 0;
}

quint32 Hash(int x, int y, int c)
{
    quint32 v = quint32(x) * 7919u + quint32(y) * 104729u + quint32(c) * 31337u;
    v ^= v >> 7;
    v *= 2654435761u;
    return v ^ (v >> 13);
}

// A sample at that depth that looks random.
quint16 RandomSample(const PngPlan& plan, int x, int y, int c)
{
    if (plan.repeatedBytes)
        return quint16(Hash(x, y, c) % 256 * (plan.bitDepth == 16 ? 257 : 1));
    return quint16(Hash(x, y, c) % (1u << plan.bitDepth));
}

// The samples of every pixel, channel after channel. Pixel (3, 2)'s colour,
// the transparent one of a tRNS chunk, lies on every fifth diagonal and, next
// to it, the same with the last bit of its first sample changed: in 16 bits a
// colour that shows the same at 8 bits but stays opaque. The alpha of the
// types that have one is 0 and full on diagonals of its own.
std::vector<quint16> Samples(const PngPlan& plan)
{
    const int channels = Channels(plan.colourType);
    const int colours = HasAlphaChannel(plan.colourType) ? channels - 1 : channels;
    const quint16 maximum = quint16((1u << plan.bitDepth) - 1);
    std::vector<quint16> samples(size_t(plan.width) * plan.height * channels);
    for (int y = 0; y < plan.height; ++y) {
        for (int x = 0; x < plan.width; ++x) {
            quint16* pixel = samples.data() + (size_t(y) * plan.width + x) * channels;
            for (int c = 0; c < channels; ++c)
                pixel[c] = RandomSample(plan, x, y, c);
            if (plan.colourType != PNG_COLOR_TYPE_PALETTE && (x + y) % 5 <= 1) {
                for (int c = 0; c < colours; ++c)
                    pixel[c] = RandomSample(plan, 3, 2, c);
                if ((x + y) % 5 == 1 && !plan.repeatedBytes)
                    pixel[0] ^= 1;
            }
            if (plan.colourType == PNG_COLOR_TYPE_PALETTE && (x + y) % 4 == 0)
                pixel[0] = quint16((x / 4) % (1 << plan.bitDepth)); // the transparent entries often
            if (HasAlphaChannel(plan.colourType) && (x + y) % 7 <= 1)
                pixel[colours] = (x + y) % 7 == 0 ? 0 : maximum;
        }
    }
    return samples;
}

std::vector<png_color> Palette(int entries)
{
    std::vector<png_color> palette(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i)
        palette[static_cast<size_t>(i)] = {png_byte(i * 37 + 11), png_byte(i * 91 + 5), png_byte(255 - i * 13)};
    return palette;
}

// The opacity of the first palette entries; the others are opaque.
std::vector<png_byte> PaletteOpacity(int entries)
{
    std::vector<png_byte> opacity;
    for (int i = 0; i < qMin(entries, 5); ++i)
        opacity.push_back(png_byte(i * 60));
    return opacity;
}

int To8Bits(quint16 sample, int bitDepth)
{
    if (bitDepth == 16)
        return qRound(sample / 257.0);
    return sample * 255 / ((1 << bitDepth) - 1);
}

QImage Expected(const PngPlan& plan, const std::vector<quint16>& samples)
{
    const int channels = Channels(plan.colourType);
    const bool keyed = plan.transparency && plan.colourType != PNG_COLOR_TYPE_PALETTE;
    const quint16* key = samples.data() + (size_t(2) * plan.width + 3) * channels;
    const int colours = HasAlphaChannel(plan.colourType) ? channels - 1 : channels;
    const auto palette = Palette(1 << qMin(plan.bitDepth, 8));
    const auto opacity = PaletteOpacity(int(palette.size()));
    QImage image(plan.width, plan.height, QImage::Format_ARGB32);
    for (int y = 0; y < plan.height; ++y) {
        for (int x = 0; x < plan.width; ++x) {
            const quint16* pixel = samples.data() + (size_t(y) * plan.width + x) * channels;
            QRgb colour;
            if (plan.colourType == PNG_COLOR_TYPE_PALETTE) {
                const png_color entry = palette[pixel[0]];
                const int alpha = plan.transparency && pixel[0] < opacity.size() ? opacity[pixel[0]] : 255;
                colour = qRgba(entry.red, entry.green, entry.blue, alpha);
            } else {
                const int grey = To8Bits(pixel[0], plan.bitDepth);
                const bool rgb = colours == 3;
                int alpha = 255;
                if (HasAlphaChannel(plan.colourType))
                    alpha = To8Bits(pixel[colours], plan.bitDepth);
                else if (keyed && std::equal(pixel, pixel + colours, key))
                    alpha = 0;
                colour = rgb ? qRgba(grey, To8Bits(pixel[1], plan.bitDepth), To8Bits(pixel[2], plan.bitDepth), alpha)
                             : qRgba(grey, grey, grey, alpha);
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

void AppendToFile(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void NoFlush(png_structp) {}

// The rows as libpng takes them: one sample a byte below 8 bits (it packs
// them), big-endian 16-bit samples.
std::vector<png_byte> Rows(const PngPlan& plan, const std::vector<quint16>& samples)
{
    const int bytesPerSample = plan.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> rows(samples.size() * bytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (bytesPerSample == 2)
            qToBigEndian<quint16>(samples[i], rows.data() + 2 * i);
        else
            rows[i] = png_byte(samples[i]);
    }
    return rows;
}

bool WritePng(const PngPlan& plan, const std::vector<quint16>& samples, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto palette = Palette(1 << qMin(plan.bitDepth, 8));
    const auto opacity = PaletteOpacity(int(palette.size()));
    const std::vector<png_byte> rows = Rows(plan, samples);
    const size_t rowBytes = rows.size() / size_t(plan.height);
    const quint16* key = samples.data() + (size_t(2) * plan.width + 3) * Channels(plan.colourType);
    png_color_16 transparent{};
    transparent.gray = key[0];
    if (plan.colourType == PNG_COLOR_TYPE_RGB) {
        transparent.red = key[0];
        transparent.green = key[1];
        transparent.blue = key[2];
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToFile, NoFlush);
    png_set_IHDR(png, info, png_uint_32(plan.width), png_uint_32(plan.height), plan.bitDepth, plan.colourType,
                 plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (plan.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (plan.transparency)
            png_set_tRNS(png, info, opacity.data(), int(opacity.size()), nullptr);
    } else if (plan.transparency) {
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_write_info_before_PLTE(png, info);
    for (const Chunk& chunk : plan.colourChunks)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk.type.constData()),
                        reinterpret_cast<png_const_bytep>(chunk.data.constData()), size_t(chunk.data.size()));
    png_write_info(png, info);
    if (plan.bitDepth < 8)
        png_set_packing(png);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < plan.height; ++y)
            png_write_row(png, rows.data() + size_t(y) * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

PngFixture MakePng(const PngPlan& plan)
{
    const std::vector<quint16> samples = Samples(plan);
    PngFixture fixture;
    if (!WritePng(plan, samples, &fixture.file))
        qFatal("libpng did not write the fixture");
    fixture.expected = Expected(plan, samples);
    return fixture;
}

const char* ColourTypeName(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return "grey";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "grey+alpha";
    case PNG_COLOR_TYPE_RGB: return "RGB";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "RGBA";
    default: return "palette";
    }
}

// Every colour type with every bit depth it allows.
std::vector<PngPlan> EveryKind()
{
    const std::pair<int, std::vector<int>> types[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},  {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},   {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    std::vector<PngPlan> plans;
    for (const auto& [colourType, depths] : types)
        for (const int depth : depths)
            for (const bool transparency : {false, true})
                for (const bool interlaced : {false, true})
                    if (!transparency || !HasAlphaChannel(colourType)) // tRNS is not allowed with alpha
                        plans.push_back({.colourType = colourType, .bitDepth = depth, .transparency = transparency, .interlaced = interlaced});
    return plans;
}

QString KindName(const PngPlan& plan)
{
    return QStringLiteral("%1 %2-bit%3%4")
        .arg(QLatin1String(ColourTypeName(plan.colourType)))
        .arg(plan.bitDepth)
        .arg(plan.transparency ? QStringLiteral(" tRNS") : QString())
        .arg(plan.interlaced ? QStringLiteral(" interlaced") : QString());
}

QString Describe(QRgb rgb)
{
    return QStringLiteral("%1").arg(rgb, 8, 16, QLatin1Char('0'));
}

// The first pixel where the picture's colours, or the mask's 255 - alpha
// (white transparent; no mask where all is opaque), differ from expected;
// empty when none does.
QString FirstDifference(const platform::DecodedPicture& decoded, const QImage& expected)
{
    const QImage& picture = decoded.pict->image();
    if (picture.size() != expected.size())
        return QStringLiteral("size");
    if (picture.format() != QImage::Format_RGB32)
        return QStringLiteral("format %1").arg(int(picture.format()));
    const QImage* mask = decoded.mask ? &decoded.mask->image() : nullptr;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = picture.pixel(x, y);
            const int opacity = mask ? 255 - qRed(mask->pixel(x, y)) : 255;
            if ((got & 0xFFFFFFu) != (want & 0xFFFFFFu) || opacity != qAlpha(want))
                return QStringLiteral("at (%1, %2): colour %3 and opacity %4, expected %5")
                    .arg(x)
                    .arg(y)
                    .arg(Describe(got & 0xFFFFFFu))
                    .arg(opacity)
                    .arg(Describe(want));
        }
    }
    return {};
}

// The image as the program takes it into a picture and a mask.
platform::DecodedPicture PictureAndMask(const QImage& image)
{
    platform::DecodedPicture decoded;
    decoded.pict = std::make_shared<platform::Picture>(image);
    if (image.hasAlphaChannel())
        decoded.mask = std::make_shared<platform::Picture>(platform::MaskFromAlpha(image));
    return decoded;
}

// What Qt's own reader makes of the file, without the colour profile (the
// fixtures carry none).
platform::DecodedPicture ReadByQtAlone(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    return PictureAndMask(reader.read());
}

Chunk Gamma(quint32 gamma)
{
    return {"gAMA", Big32(gamma)};
}

// White point, then red, green and blue, each x and y in 1/100000.
Chunk Chromaticities(const std::vector<quint32>& values)
{
    QByteArray data;
    for (const quint32 value : values)
        data += Big32(value);
    return {"cHRM", data};
}

Chunk Profile(const QByteArray& profile)
{
    // Its name, the compression method 0, the deflated profile.
    return {"iCCP", QByteArray("icc\0\0", 5) + qCompress(profile).mid(4)};
}

const Chunk kSrgb{"sRGB", QByteArray(1, '\0')};

QByteArray AdobeProfile()
{
    return QColorSpace(QColorSpace::AdobeRgb).iccProfile();
}

// The profile with its bytes from `from` on garbled.
QByteArray Garbled(QByteArray profile, qsizetype from)
{
    for (qsizetype i = from; i < profile.size(); ++i)
        profile[i] = char(0x5A);
    return profile;
}

// Garbled after its tag table: libpng, which checks the header and the tag
// table, keeps it; Qt cannot read its tags.
QByteArray GarbledTags(const QByteArray& profile)
{
    const quint32 tags = qFromBigEndian<quint32>(profile.constData() + 128);
    return Garbled(profile, 132 + 12 * qsizetype(tags));
}

// Every 13th byte past the header and the tRNS chunk inverted.
QByteArray Flipped(QByteArray bytes)
{
    for (qsizetype i = 64; i < bytes.size(); i += 13)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

QByteArray HeaderCrcBroken(QByteArray bytes)
{
    bytes[29] = char(~bytes[29]);
    return bytes;
}

// The CRC of the first picture data chunk changed.
QByteArray DataCrcBroken(QByteArray bytes)
{
    const qsizetype idat = bytes.indexOf("IDAT");
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + idat - 4);
    bytes[idat + 4 + qsizetype(length)] = char(~bytes[idat + 4 + qsizetype(length)]);
    return bytes;
}

QByteArray WithoutEnd(const QByteArray& bytes)
{
    return bytes.left(bytes.size() - 12);
}

// The header's size changed, its CRC made right again.
QByteArray Announcing(QByteArray bytes, quint32 width, quint32 height)
{
    qToBigEndian<quint32>(width, bytes.data() + 16);
    qToBigEndian<quint32>(height, bytes.data() + 20);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
    qToBigEndian<quint32>(quint32(crc), bytes.data() + 29);
    return bytes;
}

// Chunks of compressed text, each inflating to 8 MB, after the header.
QByteArray WithCompressedTexts(const PngPlan& plan, int texts)
{
    PngPlan withTexts = plan;
    const QByteArray text = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(8'000'000, 'a'), 9).mid(4);
    for (int i = 0; i < texts; ++i)
        withTexts.colourChunks.append({"zTXt", text});
    return MakePng(withTexts).file;
}

const PngPlan kRgb16Transparent{.colourType = PNG_COLOR_TYPE_RGB, .bitDepth = 16, .transparency = true};
const PngPlan kRgb16TransparentInterlaced{
    .colourType = PNG_COLOR_TYPE_RGB, .bitDepth = 16, .transparency = true, .interlaced = true};
const PngPlan kGrey8Transparent{.colourType = PNG_COLOR_TYPE_GRAY, .bitDepth = 8, .transparency = true};
const PngPlan kRgba16{.colourType = PNG_COLOR_TYPE_RGB_ALPHA, .bitDepth = 16};

} // namespace

Q_DECLARE_METATYPE(PngPlan)
Q_DECLARE_METATYPE(platform::ReadOutcome)

class TestPngReading : public QObject {
    Q_OBJECT
private slots:
    void everyKindAsWritten_data();
    void everyKindAsWritten();
    void colourSpaceAsQtTakesIt_data();
    void colourSpaceAsQtTakesIt();
    void damagedFiles_data();
    void damagedFiles();

private:
    QString write(const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("%1.png").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

void TestPngReading::everyKindAsWritten_data()
{
    QTest::addColumn<PngPlan>("plan");
    for (const PngPlan& plan : EveryKind())
        QTest::newRow(qPrintable(KindName(plan))) << plan;
}

void TestPngReading::everyKindAsWritten()
{
    QFETCH(PngPlan, plan);
    const PngFixture png = MakePng(plan);
    const QString path = write(png.file);
    const auto read = platform::ReadPictureFile(path, platform::PictureFileFormat::Png);
    QCOMPARE(read.outcome, platform::ReadOutcome::Decoded);
    const QString difference = FirstDifference(read.picture, png.expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A mask exactly where the file has transparency.
    const bool transparency = plan.transparency || HasAlphaChannel(plan.colourType);
    QCOMPARE(bool(read.picture.mask), transparency);
    // The libpng reader reads every kind right, also those it is not given.
    const auto byLibpng = platform::ReadPngWithLibpng(path);
    QCOMPARE(byLibpng.outcome, platform::ReadOutcome::Decoded);
    QCOMPARE(byLibpng.image.hasAlphaChannel(), transparency);
    const QString libpngDifference = FirstDifference(PictureAndMask(byLibpng.image), png.expected);
    QVERIFY2(libpngDifference.isEmpty(), qPrintable(libpngDifference));
    // libpng reads exactly the kinds that Qt's reader gets wrong.
    const QString qtDifference = FirstDifference(ReadByQtAlone(png.file), png.expected);
    QVERIFY2(platform::QtMisreadsPng(WalkPng(png.file)) == !qtDifference.isEmpty(),
             qPrintable(QStringLiteral("Qt's own reader: %1").arg(qtDifference.isEmpty() ? QStringLiteral("right") : qtDifference)));
}

// The kinds that libpng reads take their colour space as Qt's reader takes it
// from the same chunks in a file it reads right: the same samples at 8 bits
// with a transparent colour for RGB, without one for grey.
void TestPngReading::colourSpaceAsQtTakesIt_data()
{
    QTest::addColumn<PngPlan>("plan");
    QTest::addColumn<PngPlan>("readByQt");

    const QByteArray adobe = AdobeProfile();
    const Chunk otherPrimaries = Chromaticities({31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000});
    const std::pair<const char*, Chunks> rgbRows[] = {
        {"no colour chunk", {}},
        {"gAMA 1/1.8", {Gamma(55556)}},
        {"gAMA 1/2.2", {Gamma(45455)}},
        {"gAMA 1", {Gamma(100000)}},
        {"gAMA 0", {Gamma(0)}},
        {"gAMA twice", {Gamma(55556), Gamma(100000)}},
        {"gAMA and cHRM", {Gamma(55556), otherPrimaries}},
        {"cHRM alone", {otherPrimaries}},
        {"gAMA and a cHRM of zeros", {Gamma(55556), Chromaticities(std::vector<quint32>(8, 0))}},
        {"sRGB", {kSrgb}},
        {"sRGB and a gAMA against it", {kSrgb, Gamma(55556)}},
        {"iCCP Adobe RGB", {Profile(adobe)}},
        {"iCCP Adobe RGB and gAMA", {Profile(adobe), Gamma(55556)}},
        {"iCCP Adobe RGB, then sRGB", {Profile(adobe), kSrgb}},
        {"sRGB, then iCCP Adobe RGB", {kSrgb, Profile(adobe)}},
        {"iCCP of a garbled tag table and gAMA", {Profile(Garbled(adobe, 128)), Gamma(55556)}},
        {"iCCP of tags outside it and gAMA", {Profile(Garbled(adobe, 200)), Gamma(55556)}},
        {"iCCP of unreadable tags and gAMA", {Profile(GarbledTags(adobe)), Gamma(55556)}},
        {"iCCP of unreadable tags", {Profile(GarbledTags(adobe))}},
    };
    for (const PngPlan& routed : {kRgb16Transparent, kRgb16TransparentInterlaced}) {
        for (const auto& [label, chunks] : rgbRows) {
            PngPlan plan = routed;
            plan.colourChunks = chunks;
            plan.repeatedBytes = true;
            PngPlan sibling = plan;
            sibling.bitDepth = 8;
            QTest::addRow("%s, %s", qPrintable(KindName(routed)), label) << plan << sibling;
        }
    }
    const std::pair<const char*, Chunks> greyRows[] = {
        {"gAMA 1/1.8", {Gamma(55556)}},
        {"gAMA and cHRM", {Gamma(55556), otherPrimaries}},
        {"sRGB", {kSrgb}},
        {"iCCP of RGB", {Profile(adobe), Gamma(55556)}},
    };
    for (const auto& [label, chunks] : greyRows) {
        PngPlan plan = kGrey8Transparent;
        plan.colourChunks = chunks;
        PngPlan sibling = plan;
        sibling.transparency = false;
        QTest::addRow("%s, %s", qPrintable(KindName(plan)), label) << plan << sibling;
    }
}

void TestPngReading::colourSpaceAsQtTakesIt()
{
    QFETCH(PngPlan, plan);
    QFETCH(PngPlan, readByQt);
    const QByteArray file = MakePng(plan).file;
    QVERIFY(platform::QtMisreadsPng(WalkPng(file)));
    QVERIFY(!platform::QtMisreadsPng(WalkPng(MakePng(readByQt).file)));
    const auto read = platform::ReadPictureFile(write(file), platform::PictureFileFormat::Png);
    const auto byQt = platform::ReadPictureFile(write(MakePng(readByQt).file), platform::PictureFileFormat::Png);
    QCOMPARE(read.outcome, platform::ReadOutcome::Decoded);
    QCOMPARE(byQt.outcome, platform::ReadOutcome::Decoded);
    QCOMPARE(read.picture.pict->image(), byQt.picture.pict->image());
}

// Damaged files of the kinds that libpng reads give the outcome that Qt's
// reader gives for the same damage to a kind it reads (16-bit RGBA): never a
// picture of garbage.
void TestPngReading::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<platform::ReadOutcome>("expected");
    QTest::addColumn<bool>("byLibpng");

    using platform::ReadOutcome;
    for (const PngPlan& plan : {kRgb16Transparent, kRgb16TransparentInterlaced, kGrey8Transparent, kRgba16}) {
        const QByteArray png = MakePng(plan).file;
        struct Row {
            const char* label;
            QByteArray bytes;
            ReadOutcome expected;
            // The header and the tRNS chunk are still there for the walk that
            // chooses the reader.
            bool chunksKept = true;
        };
        const Row rows[] = {
            {"whole", png, ReadOutcome::Decoded},
            {"cut in half", png.left(png.size() / 2), ReadOutcome::Unreadable},
            {"cut after its header", png.left(60), ReadOutcome::Unreadable},
            {"cut to its signature", png.left(8), ReadOutcome::Unreadable, false},
            {"without its end chunk", WithoutEnd(png), ReadOutcome::Unreadable},
            {"flipped bytes", Flipped(png), ReadOutcome::Unreadable},
            {"picture data CRC broken", DataCrcBroken(png), ReadOutcome::Unreadable},
            {"header CRC broken", HeaderCrcBroken(png), ReadOutcome::Unreadable},
            // Over the cap: refused before the pixels are allocated.
            {"announcing 20000 x 20000", Announcing(png, 20000, 20000), ReadOutcome::Refused},
            {"announcing 1000000 x 1000000", Announcing(png, 1000000, 1000000), ReadOutcome::Refused},
            {"announcing 0 x 23", Announcing(png, 0, 23), ReadOutcome::Unreadable},
            {"announcing more rows than it holds", Announcing(png, 37, 400), ReadOutcome::Unreadable},
            {"32 compressed texts", WithCompressedTexts(plan, 32), ReadOutcome::Decoded},
            {"33 compressed texts", WithCompressedTexts(plan, 33), ReadOutcome::Refused},
        };
        const bool routed = platform::QtMisreadsPng(WalkPng(png));
        for (const Row& row : rows)
            QTest::addRow("%s, %s", qPrintable(KindName(plan)), row.label)
                << row.bytes << row.expected << (routed && row.chunksKept);
    }
}

void TestPngReading::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(platform::ReadOutcome, expected);
    QFETCH(bool, byLibpng);
    QCOMPARE(platform::QtMisreadsPng(WalkPng(bytes)), byLibpng);
    const auto read = platform::ReadPictureFile(write(bytes), platform::PictureFileFormat::Png);
    QCOMPARE(read.outcome, expected);
    QCOMPARE(bool(read.picture.pict), expected == platform::ReadOutcome::Decoded);
}

QTEST_MAIN(TestPngReading)
#include "tst_pngreading.moc"
