// Loading a 24-megapixel JPEG and PNG through the engine's loader, against the
// bare Qt decoder of the same file. The loader should cost at most 1.2 times.
#include "engine/PicLoader.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A photograph-like 6000 x 4000 picture: smooth gradients with fine noise.
QImage photo()
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 29);
            line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40) & 255);
        }
    }
    return image;
}

struct Files {
    QTemporaryDir dir;
    QString jpeg, png;
    Files()
    {
        const QImage image = photo();
        jpeg = dir.filePath("photo.jpg");
        png = dir.filePath("photo.png");
        QImageWriter(jpeg, "jpeg").write(image);
        QImageWriter(png, "png").write(image);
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

void loader(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        auto list = PicLoader::LoadPictures(QFileInfo(path));
        if (!list || list->Count() != 1)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(list.get());
    }
}

void BM_QtJpeg(benchmark::State& s) { bareQt(s, files().jpeg, "jpeg"); }
void BM_LoaderJpeg(benchmark::State& s) { loader(s, files().jpeg); }
void BM_QtPng(benchmark::State& s) { bareQt(s, files().png, "png"); }
void BM_LoaderPng(benchmark::State& s) { loader(s, files().png); }

BENCHMARK(BM_QtJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoaderPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
