// The vignette shapes and the mirror composition on a 512 preview.
#include "effects/pixels/MirrorComposition.h"
#include "effects/pixels/VignetteShapes.h"

#include "platform/core/Picture.h"

#include <benchmark/benchmark.h>
#include <QRandomGenerator>

namespace {

// Times the vignette drawing, its inversion and the mirror assembly on 512 x 512 pictures. Each
// benchmark makes its picture before the loop, so only the drawing is measured. The vignette and
// inversion loops keep painting on one picture, while the mirror loop builds new pieces from a
// source that stays the same.
constexpr int kSide = 512;

// shape 0 circle, 1 square; aperture in percent.
void BM_Vignette(benchmark::State& state)
{
    const int shape = int(state.range(0)), smooth = int(state.range(1));
    const double f = state.range(2) / 100.0;
    platform::Picture picture(kSide, kSide);
    platform::Graphics g = picture.graphics();
    for (auto _ : state) {
        if (shape == 0)
            VignetteShapes::DrawCircle(g, kSide, f, smooth);
        else
            VignetteShapes::DrawSquare(g, kSide, f, smooth, 50);
        // constBits never detaches a shared QImage, so looking at the result adds no deep copy to
        // the time.
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
// The Args columns are read by position, as range(0) to range(2): {1, 0, 95} draws the square,
// unsmoothed, with f = 0.95.
BENCHMARK(BM_Vignette)
    ->ArgNames({"square", "smooth", "aperture"})
    ->Args({0, 0, 95})
    ->Args({0, 1, 95})
    ->Args({0, 1, 0})
    ->Args({1, 0, 95})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond);

void BM_VignetteInvert(benchmark::State& state)
{
    platform::Picture picture(kSide, kSide);
    platform::Graphics g = picture.graphics();
    for (auto _ : state) {
        VignetteShapes::Invert(g, kSide, kSide);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_VignetteInvert)->Unit(benchmark::kMillisecond);

platform::Picture Noise()
{
    platform::Picture p(kSide, kSide);
    // The fixed seed gives the same noise in every run, which keeps timings comparable.
    QRandomGenerator random(3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            p.scanLine(y)[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    return p;
}

// The pieces and the picture put together, as the preview makes them.
void BM_MirrorComposition(benchmark::State& state)
{
    const platform::Picture source = Noise();
    MirrorComposition::Settings s;
    s.mirrorHeight = int(state.range(0));
    s.squize = state.range(1) != 0;
    for (auto _ : state) {
        int split = 0;
        auto result = MirrorComposition::Assemble(MirrorComposition::MakePieces(source, s, 1.0, split));
        benchmark::DoNotOptimize(result->image().constBits());
    }
}
BENCHMARK(BM_MirrorComposition)
    ->ArgNames({"height", "squeeze"})
    ->Args({128, 1})
    ->Args({128, 0})
    ->Args({256, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
