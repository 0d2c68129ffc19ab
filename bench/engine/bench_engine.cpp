// Whole-canvas operations of the engine on a 512 x 512 canvas, progress and
// yields included.
#include "BenchWindow.h"

#include "engine/OpenSaveSharePict.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace OpenSaveSharePict;

namespace {

// Times engine operations that work on the globals of OpenSaveSharePict. Before the benchmarks
// run, main creates the Qt application, a temporary folder and a BenchWindow, then starts the
// engine on that window. Benchmarks of the editing state call SetUpEditing first, which replaces
// the shared pictures; the others use pictures of their own.
constexpr int kSide = 512;

QImage Photo()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < kSide; ++y) {
        // RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

QImage Mask(QRgb grey)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // RGB32 expects an alpha byte of 0xFF, so 0x808080 is stored as 0xFF808080.
    image.fill(grey | 0xFF000000u);
    return image;
}

// The editing state of a freshly cropped photograph.
void SetUpEditing()
{
    CurrentPicture = std::make_shared<platform::Picture>(Photo());
    CurrentMask = std::make_shared<platform::Picture>(Mask(0x000000));
    // copy() is deep, so edits to the current picture do not reach the result picture through
    // shared pixels.
    ResultPicture = std::make_shared<platform::Picture>(CurrentPicture->image().copy());
    PictureInMemory = true;
    ModeShape = 2;
    ColorsToMaskInited = true;
    Tolerance = 20;
    SetTolerance();
}

void BM_MaskNot(benchmark::State& state)
{
    SetUpEditing();
    // Taken after SetUpEditing, because that call replaces the pictures and graphics made earlier
    // would belong to the old ones.
    platform::Graphics gp = CurrentPicture->graphics(), gm = CurrentMask->graphics();
    for (auto _ : state)
        MaskNot(gp, gm, 0x4080C0, false, 256, 256, kSide, kSide);
}

void BM_ChangeColor(benchmark::State& state)
{
    SetUpEditing();
    platform::Graphics g = CurrentPicture->graphics();
    // The picture is not restored between rounds, so each round after the first starts from what
    // the previous one left.
    for (auto _ : state)
        ChangeColor(g, 0x4080C0, 0xFF0000, 256, 256, kSide, kSide);
}

void BM_Colorize(benchmark::State& state)
{
    SetUpEditing();
    platform::Graphics g = CurrentPicture->graphics();
    for (auto _ : state)
        Colorize(g, 0x00FF00, 256, 256, kSide, kSide);
}

void BM_DoInvert(benchmark::State& state)
{
    SetUpEditing();
    platform::Graphics g = CurrentMask->graphics();
    for (auto _ : state)
        DoInvert(g, kSide, kSide, false);
}

void BM_BlurrPass(benchmark::State& state)
{
    const platform::Picture mask(Photo());
    for (auto _ : state)
        benchmark::DoNotOptimize(Blurr(mask));
}

void BM_SharpenPass(benchmark::State& state)
{
    const platform::Picture mask(Photo());
    for (auto _ : state)
        benchmark::DoNotOptimize(Sharpen(mask));
}

void BM_ApplyVignette(benchmark::State& state)
{
    platform::Picture vignette(Mask(0x808080)), mask(Photo());
    platform::Graphics gv = vignette.graphics(), gm = mask.graphics();
    for (auto _ : state)
        ApplyVignette(gv, gm);
}

void BM_ApplyMirror(benchmark::State& state)
{
    MirrorHeight = 256;
    platform::Picture mask(Mask(0x000000));
    platform::Graphics g = mask.graphics();
    for (auto _ : state) {
        state.PauseTiming();
        // Puts back the opaque black mask with the clock stopped, so each round mirrors onto the
        // same starting picture.
        mask.image().fill(0xFF000000u);
        state.ResumeTiming();
        ApplyMirror(g);
    }
}

void BM_StoreForUndo(benchmark::State& state)
{
    SetUpEditing();
    for (auto _ : state) {
        // Going back to 0 makes each store start from the same place in the undo history instead
        // of moving along it.
        StateIndex = 0;
        StoreForUndo();
    }
}

} // namespace

BENCHMARK(BM_MaskNot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colorize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurrPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharpenPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyVignette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyMirror)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreForUndo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which chooses its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    BenchWindow window;
    StartUp(&window);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while temp and window still exist; both are destroyed only when main returns.
    DelTempoFiles();
    return 0;
}
