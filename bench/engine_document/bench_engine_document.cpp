// The icon-family save of a 512 canvas, an undo state of a photograph, a flood
// fill of the whole canvas, and the opening of a plain 10000 x 10000 PNG (the
// largest picture that opens) up to its crop frame: the PNG decoder alone
// takes about 1.6 s of that.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"

#include "appstate/AppShared.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace OpenSaveSharePict;

namespace {

// Times document operations on one engine for the whole process, started at the first TheEngine()
// call with fakes for the main window and the document services. The fakes are handed over by
// pointer, so they have to live as long as the engine is used, which the static object ensures.
// Pictures, mask, undo paths and tolerance are globals: a benchmark gets the engine first, then
// sets up its own state, and the loops put back what a round has changed.
struct Engine {
    QTemporaryDir undo, out;
    FakeMainWindow mw;
    FakeDocumentServices doc;
    int folders = 0;

    Engine()
    {
        fixture::UseOwnTempFolder(undo);
        StartUp(&mw);
        SetDocumentServices(&doc);
        // Answers each message box with Ok at once, so no dialog can hold up an unattended run.
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::MsgResult::Ok; });
    }
    QString freshFolder()
    {
        // Counts up from 1, so each save gets an empty folder and never meets the files of an
        // earlier round.
        const QString path = out.filePath(QString::number(++folders));
        QDir().mkpath(path);
        return path;
    }
};

Engine& TheEngine()
{
    static Engine engine;
    return engine;
}

// A photograph-like picture: smooth shading with a little grain.
QImage Photo(int size)
{
    QImage grain = fixture::Noise(size, 11);
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const auto* g = reinterpret_cast<const QRgb*>(grain.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // The low three bits of the noise, shifted to the range -4 to 3.
            const int n = int(g[x] & 7) - 4;
            // Halving spreads 512 pixels over 0 to 255. The bounds catch the grain at the ends: x
            // = 0 with n = -4 gives 0, and x = 511 with n = 3 gives 255, not 258.
            line[x] = qRgb(qBound(0, x / 2 + n, 255), qBound(0, y / 2 + n, 255), qBound(0, (x + y) / 4 + n, 255));
        }
    }
    return image;
}

// A round icon: opaque inside a disc, transparent around it, soft at the edge.
QImage DiscMask(int size)
{
    QImage mask(size, size, QImage::Format_RGB32);
    const double r = size * 0.45, c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The signed distance from the rim, negative inside the disc; for 512 pixels the
            // radius is 230.4 around 256.
            const double d = std::hypot(x - c, y - c) - r;
            // A ramp two pixels wide across the rim: d = -1 gives 0, d = 0 gives 127, d = 0.5
            // gives 191 and d = 1 gives 255.
            const int grey = d <= -1 ? 0 : d >= 1 ? 255 : int((d + 1) * 127.5);
            mask.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return mask;
}

void SaveFamily(benchmark::State& state, const QImage& picture)
{
    Engine& engine = TheEngine();
    fixture::StartEditing(picture, DiscMask(512));
    for (auto _ : state) {
        state.PauseTiming();
        engine.doc.reset();
        // Set after reset(), so that the reset cannot wipe the answer.
        engine.doc.folderAnswer = engine.freshFolder();
        App().SomeThingHasChanged = true;
        state.ResumeTiming();
        // The count is read only after SaveIncones has returned true, so a failed save is reported
        // without looking at it.
        if (!SaveIncones() || NbrSauvegardes != 42)
            state.SkipWithError("the family was not written");
    }
}

void BM_SaveIncones_Photo(benchmark::State& state) { SaveFamily(state, Photo(512)); }
void BM_SaveIncones_Noise(benchmark::State& state) { SaveFamily(state, fixture::Noise(512)); }

// One undo state after an edit of a cropped photograph with a round mask,
// and the bytes that state adds to the undo folder.
void StoreAfterEdit(benchmark::State& state, bool pictureEdited)
{
    TheEngine();
    fixture::StartEditing(Photo(512), DiscMask(512));
    for (auto _ : state) {
        state.PauseTiming();
        // Inverting changes each pixel, so the picture differs from the one stored before; a
        // second inversion brings the original back.
        if (pictureEdited)
            CurrentPicture->image().invertPixels();
        CurrentMask->image().invertPixels();
        // With the index back at 0, each store fills state 1, whose files are measured after the
        // loop.
        StateIndex = 0;
        state.ResumeTiming();
        StoreForUndo();
    }
    const QFileInfo mask(TempoPathsMask.value(1)), picture(TempoPathsPict.value(1));
    // When states 0 and 1 name the same picture file, the store has added no picture, and only the
    // mask's size counts.
    const qint64 added = mask.size() + (picture == QFileInfo(TempoPathsPict.value(0)) ? 0 : picture.size());
    state.counters["KB added"] = double(added) / 1024;
}

void BM_StoreForUndo_PhotoMaskEdit(benchmark::State& state) { StoreAfterEdit(state, false); }
void BM_StoreForUndo_PhotoPictureEdit(benchmark::State& state) { StoreAfterEdit(state, true); }

void BM_FloodFill_WholeCanvas(benchmark::State& state)
{
    TheEngine();
    fixture::StartEditing(fixture::Filled(512, 0x3366CC), fixture::Filled(512, 0x000000));
    // The picker has the picture's only colour, so even at tolerance 0 the fill from the centre
    // meets no border before the canvas edge.
    TheEngine().mw.SetRPickerColor(0x3366CC);
    ColorsToMaskInited = true;
    Tolerance = 0;
    SetTolerance();
    for (auto _ : state) {
        state.PauseTiming();
        // Blackens the mask again outside the timing; otherwise later rounds would start on a mask
        // that is already filled.
        CurrentMask->image().fill(0xFF000000u);
        state.ResumeTiming();
        platform::Graphics gPict = CurrentPicture->graphics();
        platform::Graphics gMask = CurrentMask->graphics();
        FloodFill(256, 256, gPict, gMask);
    }
}

void BM_ShowAndCrop_Plain100Megapixels(benchmark::State& state)
{
    Engine& engine = TheEngine();
    QImage plain(10000, 10000, QImage::Format_RGB32);
    plain.fill(0xFF2060A0u);
    const QString path = engine.out.filePath(QStringLiteral("plain.png"));
    QImageWriter(path, "png").write(plain);
    // Frees the 400 MB of pixels before the loop, so they do not add to the memory in use while
    // the file is opened.
    plain = QImage();
    for (auto _ : state) {
        ShowAndCrop(QFileInfo(path));
        if (!ModeCropping)
            state.SkipWithError("the picture did not open");
    }
}

} // namespace

// A fixed three rounds, as a single opening already takes more than a second.
BENCHMARK(BM_ShowAndCrop_Plain100Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);
// Five repetitions, of which only the summary figures such as mean, median and deviation are
// printed.
BENCHMARK(BM_SaveIncones_Photo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveIncones_Noise)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreForUndo_PhotoMaskEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreForUndo_PhotoPictureEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloodFill_WholeCanvas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
