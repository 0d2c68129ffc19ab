// Loading a 24-megapixel JPEG and PNG through the engine's loader, against the
// bare Qt decoder of the same file. The loader should cost at most 1.2 times;
// the detection and the walk over the JPEG's segments under 20 ms of it. A
// 12000 x 9000 JPEG, over the cap, opens at half size in under 1.5 s. A plain
// 10000 x 10000 PNG, at the cap and a few hundred kilobytes, shows what the
// PNG decoder alone costs at that size. A one-page PDF and a small Photoshop
// file show what starting the helper costs.
//
// Hostile and heavy files, each read by its helper in a process of its own
// (the PDF page drawer, the importer's decoder): what the program waits for
// the picture or the message. A file that announces nothing, stopped at its
// budget, costs about 1.6 s of the helper's CPU time; the costs per
// megapixel beside the budgets are in bench/helper_costs. Large JPEG 2000
// pictures open at a lower resolution.
//
// Bringing pictures into sRGB: the same 24-megapixel photograph as a JPEG
// tagged sRGB and in Adobe RGB; the sRGB one must cost what the untagged one
// costs (no work at all), the Adobe RGB one the conversion on top, measured
// alone too. A 6-megapixel Photoshop file, untagged, in Adobe RGB and in CMYK,
// shows the importer's share.
//
// A 24-megapixel 16-bit RGB PNG with a transparent colour, which Qt's reader
// garbles and libpng reads instead: the loader against Qt's own decode of it
// (the garbled picture), and against Qt's decode and the loader of the same
// file without the transparent colour.
#include "engine/PicLoader.h"
#include "platform/core/JpegLayout.h"
#include "platform/core/PdfReader.h"
#include "platform/core/SrgbConversion.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"
#include "bench/support/PhotoLike.h"

#include <Magick++.h>
#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QImage photo(int width = 6000, int height = 4000)
{
    return PhotoLike(width, height);
}

struct Files {
    QTemporaryDir dir;
    QString jpeg, png, large, hugePng, pdf, png16, png16Transparent;
    Files()
    {
        pdf = dir.filePath("page.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
            writer.setResolution(72);
            QPainter painter(&writer);
            painter.fillRect(0, 0, 306, 396, QColor(80, 80, 80));
            painter.drawText(100, 500, QStringLiteral("A page of a PDF document"));
        }
        const QImage image = photo();
        jpeg = dir.filePath("photo.jpg");
        png = dir.filePath("photo.png");
        large = dir.filePath("large.jpg");
        QImageWriter(jpeg, "jpeg").write(image);
        QImageWriter(png, "png").write(image);
        QImageWriter(large, "jpeg").write(photo(12000, 9000));
        hugePng = dir.filePath("huge.png");
        QImage plain(10000, 10000, QImage::Format_RGB32);
        plain.fill(0xFF2060A0u);
        QImageWriter(hugePng, "png").write(plain);
        const QByteArray wide = picturefiles::Encode(image.convertToFormat(QImage::Format_RGBX64), "png");
        png16 = picturefiles::Write(dir.path(), "photo16.png", wide);
        // Black, 0 in each 16-bit sample, is transparent.
        png16Transparent = picturefiles::Write(dir.path(), "transparent16.png",
                                               picturefiles::PngWithChunk(wide, "tRNS", QByteArray(6, '\0')));
    }
};

Files& files()
{
    static Files f;
    return f;
}

void bareQt(benchmark::State& state, const QString& path, const char* format)
{
    QImageReader::setAllocationLimit(400);
    for (auto _ : state) {
        QImageReader reader(path, format);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.bits());
    }
}

// count: the pictures the list must hold.
void loader(benchmark::State& state, const QString& path, int count = 1)
{
    UseBuiltHelpers();
    for (auto _ : state) {
        auto list = PicLoader::LoadPictures(QFileInfo(path));
        if (!list || list->Count() != count)
            state.SkipWithError("not the outcome expected");
        benchmark::DoNotOptimize(list.get());
    }
}

// What the loader does before it decodes a JPEG: the kind from the first
// bytes, then the whole file read and its segments walked for the scans.
void BM_DetectionAndScanCheck(benchmark::State& state)
{
    const QFileInfo file(files().jpeg);
    for (auto _ : state) {
        const QString kind = PicLoader::GuessSpecialFileType(file);
        QFile stream(file.absoluteFilePath());
        stream.open(QIODevice::ReadOnly);
        const QByteArray bytes = stream.readAll();
        const auto layout = platform::ReadJpegLayout(
            reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
        if (kind != QLatin1String("JPEG") || layout.scans != 1)
            state.SkipWithError("not a one-scan JPEG");
        benchmark::DoNotOptimize(layout);
    }
}

void BM_LoaderOversizeJpeg(benchmark::State& state)
{
    for (auto _ : state) {
        auto list = PicLoader::LoadPictures(QFileInfo(files().large));
        if (!list || list->Count() != 1 || list->Get(0)->width() != 6000)
            state.SkipWithError("not opened at half size");
        benchmark::DoNotOptimize(list.get());
    }
}

void BM_LoaderPdfPage(benchmark::State& state) { loader(state, files().pdf); }

void BM_QtHugePng(benchmark::State& s) { bareQt(s, files().hugePng, "png"); }
void BM_LoaderHugePng(benchmark::State& s) { loader(s, files().hugePng); }
void BM_QtJpeg(benchmark::State& s) { bareQt(s, files().jpeg, "jpeg"); }
void BM_LoaderJpeg(benchmark::State& s) { loader(s, files().jpeg); }
void BM_QtPng(benchmark::State& s) { bareQt(s, files().png, "png"); }
void BM_LoaderPng(benchmark::State& s) { loader(s, files().png); }
void BM_QtPng16(benchmark::State& s) { bareQt(s, files().png16, "png"); }
void BM_LoaderPng16(benchmark::State& s) { loader(s, files().png16); }
void BM_QtPng16Transparent(benchmark::State& s) { bareQt(s, files().png16Transparent, "png"); }
void BM_LoaderPng16Transparent(benchmark::State& s) { loader(s, files().png16Transparent); }

BENCHMARK(BM_DetectionAndScanCheck)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderOversizeJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderPdfPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtHugePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderHugePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPng16)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderPng16)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPng16Transparent)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderPng16Transparent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using namespace picturefiles;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The loader over the file that make gives.
template <typename Make>
void load(benchmark::State& state, const char* name, Make make, int count)
{
    loader(state, Write(folder().path(), QString::fromLatin1(name), make()), count);
}

QByteArray slowPage() { return PdfOfContent(QByteArray("0 0 612 792 re f\n").repeated(600000), true); }

void BM_PdfPageTreeLoop(benchmark::State& s) { load(s, "loop.pdf", PdfWithPageTreeLoop, 0); }
void BM_PdfPageTree3000Deep(benchmark::State& s)
{
    load(s, "deep.pdf", [] { return PdfWithNestedPageTree(3000); }, 0);
}
void BM_PdfSlowPage(benchmark::State& s) { load(s, "slow.pdf", slowPage, 0); }
void BM_PsdSmall(benchmark::State& s)
{
    load(s, "small.psd", [] { return EncodeWithMagick(TopRedBottomBlue(24, 16), "PSD"); }, 1);
}
void BM_Psd4000x3000(benchmark::State& s)
{
    load(s, "large.psd", [] { return EncodeWithMagick(TopRedBottomBlue(4000, 3000), "PSD"); }, 1);
}
void BM_Jp2_3200x3200(benchmark::State& s)
{
    load(s, "photo.jp2", [] { return EncodeWithMagick(TopRedBottomBlue(3200, 3200), "JP2"); }, 1);
}
void BM_Jp2_6000x4000(benchmark::State& s)
{
    load(s, "6000.jp2", [] { return Jp2Codestream(6000, 4000); }, 1);
}
void BM_Jp2_9000x9000(benchmark::State& s)
{
    load(s, "9000.jp2", [] { return Jp2Codestream(9000, 9000); }, 1);
}
void BM_Jp2_9000x9000OneResolution(benchmark::State& s)
{
    load(s, "single.jp2", [] { return Jp2Codestream(9000, 9000, 0); }, 0);
}

BENCHMARK(BM_PdfPageTreeLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfPageTree3000Deep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfSlowPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PsdSmall)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Psd4000x3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_3200x3200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_6000x4000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_9000x9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_9000x9000OneResolution)->Unit(benchmark::kMillisecond)->Iterations(3);

QImage tagged(QImage image, QColorSpace::NamedColorSpace space)
{
    image.setColorSpace(QColorSpace::SRgb);
    image.convertToColorSpace(space);
    return image;
}

void writePsd(const QImage& picture, const QString& path, const QByteArray& profile, bool cmyk)
{
    Magick::Image image(picture.width(), picture.height(), "BGRA", Magick::CharPixel,
                        picture.convertToFormat(QImage::Format_ARGB32).constBits());
    image.matte(false);
    if (!profile.isEmpty())
        image.profile("ICC", Magick::Blob(profile.constData(), size_t(profile.size())));
    if (cmyk)
        image.colorSpace(Magick::CMYKColorspace);
    image.write(("PSD:" + path).toStdString());
}

struct ColourFiles {
    QTemporaryDir dir;
    QString srgb, adobe, psd, adobePsd, cmykPsd;
    QImage adobePicture;
    ColourFiles()
    {
        const QImage image = photo();
        srgb = dir.filePath("srgb.jpg");
        adobe = dir.filePath("adobe.jpg");
        QImageWriter(srgb, "jpeg").write(tagged(image, QColorSpace::SRgb));
        adobePicture = tagged(image, QColorSpace::AdobeRgb);
        QImageWriter(adobe, "jpeg").write(adobePicture);

        Magick::InitializeMagick(nullptr);
        const QImage small = photo(3000, 2000);
        psd = dir.filePath("untagged.psd");
        adobePsd = dir.filePath("adobe.psd");
        cmykPsd = dir.filePath("cmyk.psd");
        writePsd(small, psd, {}, false);
        writePsd(tagged(small, QColorSpace::AdobeRgb), adobePsd,
                 QColorSpace(QColorSpace::AdobeRgb).iccProfile(), false);
        writePsd(small, cmykPsd, {}, true);
    }
};

ColourFiles& colourFiles()
{
    static ColourFiles f;
    return f;
}

// The conversion alone, in place, on a picture decoded beforehand.
void BM_ConvertAdobeRgb(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = colourFiles().adobePicture.copy();
        state.ResumeTiming();
        platform::ConvertToSrgb(image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_LoaderSrgbJpeg(benchmark::State& s) { loader(s, colourFiles().srgb); }
void BM_QtAdobeRgbJpeg(benchmark::State& s) { bareQt(s, colourFiles().adobe, "jpeg"); }
void BM_LoaderAdobeRgbJpeg(benchmark::State& s) { loader(s, colourFiles().adobe); }
void BM_LoaderUntaggedPsd(benchmark::State& s) { loader(s, colourFiles().psd); }
void BM_LoaderAdobeRgbPsd(benchmark::State& s) { loader(s, colourFiles().adobePsd); }
void BM_LoaderCmykPsd(benchmark::State& s) { loader(s, colourFiles().cmykPsd); }

BENCHMARK(BM_ConvertAdobeRgb)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderSrgbJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtAdobeRgbJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderAdobeRgbJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderUntaggedPsd)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderAdobeRgbPsd)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderCmykPsd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
