// What bringing pictures into sRGB costs when they are opened. A 24-megapixel
// JPEG, untagged, tagged sRGB and in Adobe RGB, through the loader and bare
// Qt's decoder; the untagged and sRGB ones must cost the same as before (no
// work at all), the Adobe RGB one the conversion on top, measured alone too.
// A 6-megapixel Photoshop file through Magick++, untagged, in Adobe RGB and
// in CMYK, shows the importer's share.
#include "engine/PicLoader.h"
#include "platform/core/SrgbConversion.h"

#include <Magick++.h>
#include <QColorSpace>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Soft diagonal bands with a fine grain, as a JPEG encoder sees a photograph.
QImage grainyBands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A repeatable grain from 0 to 7 that needs no random generator: x = 4, y = 0 gives
            // (28 ^ 1) & 7 = 5.
            const int grain = ((x * 7 + y * 13) ^ (x >> 2)) & 7;
            // The mask wraps values instead of clamping them. At 6000 x 4000 the red term reaches
            // 312 plus grain and starts again from 0, while green stays within 206 and blue within
            // 214.
            line[x] = qRgb(((x + y) / 32 + grain) & 255, (y / 20 + grain) & 255, (x / 28) & 255);
        }
    }
    return image;
}

// setColorSpace only labels the pixels, and convertToColorSpace then recalculates them for the
// target space. Without the label Qt would not know what to convert from. The image comes by
// value, so the caller's picture keeps its pixels and stays untagged.
QImage tagged(QImage image, QColorSpace::NamedColorSpace space)
{
    image.setColorSpace(QColorSpace::SRgb);
    image.convertToColorSpace(space);
    return image;
}

void writeWithMagick(const QImage& picture, const QString& path, const QByteArray& profile, bool cmyk)
{
    // ARGB32 lies in memory as B, G, R, A on a little-endian machine, hence the channel string.
    // The converted temporary lives until the end of this statement, and Magick++ has copied the
    // pixels by then.
    Magick::Image image(picture.width(), picture.height(), "BGRA", Magick::CharPixel,
                        picture.convertToFormat(QImage::Format_ARGB32).constBits());
    image.matte(false);
    // An empty profile leaves the file untagged.
    if (!profile.isEmpty())
        image.profile("ICC", Magick::Blob(profile.constData(), size_t(profile.size())));
    if (cmyk)
        image.colorSpace(Magick::CMYKColorspace);
    // The PSD: prefix fixes the format whatever the file's extension.
    image.write(("PSD:" + path).toStdString());
}

// The test files for all benchmarks here, written once by the constructor into a folder that is
// deleted together with this object. The Adobe RGB picture is also kept in memory, so that the
// conversion can be timed without decoding.
struct Files {
    QTemporaryDir dir;
    QString untagged, srgb, adobe, psd, adobePsd, cmykPsd;
    QImage adobePicture;
    Files()
    {
        const QImage photo = grainyBands(6000, 4000);
        untagged = dir.filePath("untagged.jpg");
        srgb = dir.filePath("srgb.jpg");
        adobe = dir.filePath("adobe.jpg");
        QImageWriter(untagged, "jpeg").write(photo);
        QImageWriter(srgb, "jpeg").write(tagged(photo, QColorSpace::SRgb));
        adobePicture = tagged(photo, QColorSpace::AdobeRgb);
        QImageWriter(adobe, "jpeg").write(adobePicture);

        // Has to run before the first Magick::Image is made.
        Magick::InitializeMagick(nullptr);
        const QImage small = grainyBands(3000, 2000);
        psd = dir.filePath("untagged.psd");
        adobePsd = dir.filePath("adobe.psd");
        cmykPsd = dir.filePath("cmyk.psd");
        writeWithMagick(small, psd, {}, false);
        // The pixels are converted and the matching profile is embedded, so the numbers and their
        // label agree.
        writeWithMagick(tagged(small, QColorSpace::AdobeRgb), adobePsd,
                        QColorSpace(QColorSpace::AdobeRgb).iccProfile(), false);
        writeWithMagick(small, cmykPsd, {}, true);
    }
};

Files& files()
{
    // Built on the first call and shared afterwards, so the slow encoding happens once per run.
    static Files f;
    return f;
}

void bareQt(benchmark::State& state, const QString& path)
{
    // The limit is in megabytes and holds for the whole process. A 6000 x 4000 picture at 4 bytes
    // a pixel takes about 92 MB, well within it.
    QImageReader::setAllocationLimit(400);
    for (auto _ : state) {
        // A new reader each round, so opening the file and parsing its header are part of the
        // time.
        QImageReader reader(path, "jpeg");
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.bits());
    }
}

void loader(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        auto list = PicLoader::LoadPictures(QFileInfo(path));
        if (!list || list->Count() != 1)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(list.get());
    }
}

// The conversion alone, in place, on a picture decoded beforehand.
void BM_ConvertAdobeRgb24MP(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The first round may also build the test files here, with the clock stopped. The deep
        // copy keeps the in-place conversion away from the stored picture, so each round converts
        // Adobe RGB pixels again.
        QImage image = files().adobePicture.copy();
        state.ResumeTiming();
        platform::ConvertToSrgb(image);
        benchmark::DoNotOptimize(image.bits());
    }
}

// files() is evaluated as an argument, before the timing loop starts, so writing the files is not
// measured.
void BM_QtUntaggedJpeg(benchmark::State& s) { bareQt(s, files().untagged); }
void BM_LoaderUntaggedJpeg(benchmark::State& s) { loader(s, files().untagged); }
void BM_LoaderSrgbJpeg(benchmark::State& s) { loader(s, files().srgb); }
void BM_QtAdobeRgbJpeg(benchmark::State& s) { bareQt(s, files().adobe); }
void BM_LoaderAdobeRgbJpeg(benchmark::State& s) { loader(s, files().adobe); }
void BM_LoaderUntaggedPsd(benchmark::State& s) { loader(s, files().psd); }
void BM_LoaderAdobeRgbPsd(benchmark::State& s) { loader(s, files().adobePsd); }
void BM_LoaderCmykPsd(benchmark::State& s) { loader(s, files().cmykPsd); }

BENCHMARK(BM_ConvertAdobeRgb24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtUntaggedJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderUntaggedJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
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
