// Hostile and heavy files through the engine's loader, each read by its helper
// in a process of its own: what the program waits for the picture or the
// message. None should take more than 2 s; a file stopped at the deadline
// takes about 1.8 s. A small PDF and a small Photoshop file show what starting
// the helper costs. Large JPEG 2000 pictures open at a lower resolution.
#include "engine/PicLoader.h"
#include "support/BuiltHelpers.h"
#include "support/PictureFiles.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace picturefiles;

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Loads the file made once by make; count: the pictures the list must hold.
template <typename Make>
void load(benchmark::State& state, const char* name, Make make, int count)
{
    UseBuiltHelpers();
    const QFileInfo file(Write(folder().path(), QString::fromLatin1(name), make()));
    for (auto _ : state) {
        const auto list = PicLoader::LoadPictures(file);
        if (!list || list->Count() != count)
            state.SkipWithError("not the outcome expected");
        benchmark::DoNotOptimize(list.get());
    }
}

QByteArray slowPage() { return PdfOfContent(QByteArray("0 0 612 792 re f\n").repeated(600000), true); }

void BM_PdfOnePage(benchmark::State& s) { load(s, "page.pdf", [] { return Pdf(1); }, 1); }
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

BENCHMARK(BM_PdfOnePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PdfPageTreeLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfPageTree3000Deep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfSlowPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PsdSmall)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Psd4000x3000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_3200x3200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_6000x4000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_9000x9000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2_9000x9000OneResolution)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
