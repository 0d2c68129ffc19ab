// From a 3:2 photograph's file to the validated 512 crop (read, fit, frame,
// crop), against Qt's bare path to the same crop: read, copy the centred
// square, scale it to 512. JPEG and PNG at 24 and 100 megapixels, and, for
// the memory alone, the heavier kinds at the 100-megapixel cap (16-bit
// pictures of more than 50 megapixels are refused for their decoded size).
// Every run is measured in the process's CPU time (all its threads) and in
// its peak memory above the level before the file is opened: the kernel's
// high-water mark, reset before each run. The summary printed at the end
// gives, per file, the CPU of the road over the bare path's, and each peak in
// megabytes and as a multiple of the decoded picture (4 bytes a pixel). The
// road should stay within 1.15 times the bare path's CPU and 1.5 times the
// decoded picture, and no file at the cap should take the program over 1.5 GB.
#include "BenchWindow.h"

#include "engine/DocumentServices.h"
#include "engine/OpenSaveSharePict.h"
#include "support/PictureFiles.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>

using namespace OpenSaveSharePict;

namespace {

using picturefiles::Fading;

class BenchDocument : public DocumentServices {
public:
    QString ChoosePictureFile() override { return {}; }
    QString SelectFolder() override { return {}; }
    void AskForGenericName(GenericNameQuestion&) override {}
    void DlgAskOverWrite(OverWriteQuestion&) override {}
    void AddRecent(const QString&) override {}
    void SetMirrorSubstitutionColorDefined(bool) override {}
    void SetTitle(const QString&) override {}
    void SetToleranceSliderValue(int) override {}
    void Beep() override {}
};

// A photograph-like picture: smooth gradients with fine noise.
QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 29);
            line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40) & 255);
        }
    }
    return image;
}


struct File {
    QString name, path;
    const char* format;
    QSize size;
};

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

File Written(const QString& name, const char* format, const QImage& image)
{
    const QString path = Folder().filePath(name);
    QImageWriter writer(path, format);
    if (!writer.write(image))
        std::fprintf(stderr, "%s not written: %s\n", qPrintable(name), qPrintable(writer.errorString()));
    return {name, path, format, image.size()};
}

qint64 StatusKB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The high-water mark brought down to what the process holds now.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Figures {
    double cpuMs = 0;
    int runs = 0;
    qint64 peakKB = 0;
};
std::map<std::pair<QString, bool>, Figures> figures; // by file, road or bare
std::map<QString, QSize> sizes;
QStringList order;

// What the program holds before it opens a file: no picture.
void Release()
{
    Init();
    ModeCropping = false;
    ThePict.reset();
    TheMask.reset();
    ListDimage.reset();
    CurrentPicture.reset();
    malloc_trim(0);
}

// One run, its CPU time and peak memory added to the file's figures.
template <class Run>
void Measured(Figures& f, Run run)
{
    Release();
    const qint64 before = StatusKB("VmRSS");
    ResetPeak();
    const double cpu = CpuMs();
    run();
    f.cpuMs += CpuMs() - cpu;
    ++f.runs;
    f.peakKB = std::max(f.peakKB, StatusKB("VmHWM") - before);
}

void RunRoad(const File& file)
{
    ShowAndCrop(QFileInfo(file.path));
    if (ModeCropping)
        GetCroppedPicture();
    else
        std::fprintf(stderr, "%s not opened\n", qPrintable(file.name));
    benchmark::DoNotOptimize(CurrentPicture.get());
}

void RunBare(const File& file)
{
    QImageReader reader(file.path, file.format);
    const QImage image = reader.read();
    const int side = qMin(image.width(), image.height());
    const QImage square = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    const QImage crop = square.scaled(512, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(crop.constBits());
}

// The road and, when asked, the bare path, one after the other in every
// iteration, so that a change of the machine's load weighs on both alike.
void RoadAndBare(benchmark::State& state, const File& file, bool bare)
{
    QImageReader::setAllocationLimit(0);
    Figures& road = figures[{file.name, true}];
    Figures& qt = figures[{file.name, false}];
    if (!sizes.count(file.name))
        order << file.name;
    sizes[file.name] = file.size;
    for (auto _ : state) {
        if (bare)
            Measured(qt, [&] { RunBare(file); });
        Measured(road, [&] { RunRoad(file); });
    }
    const double decodedKB = file.size.width() * double(file.size.height()) * 4 / 1024;
    state.counters["road_ms"] = road.cpuMs / road.runs;
    state.counters["road_peak_MB"] = road.peakKB / 1024.0;
    state.counters["road_peak_x"] = road.peakKB / decodedKB;
    if (bare) {
        state.counters["bare_ms"] = qt.cpuMs / qt.runs;
        state.counters["cpu_ratio"] = road.cpuMs / qt.cpuMs;
        state.counters["bare_peak_x"] = qt.peakKB / decodedKB;
    }
}

void PrintSummary()
{
    std::printf("\n%-28s %10s %10s %6s %9s %9s %7s %7s\n", "file", "road ms", "bare ms", "ratio",
                "road MB", "bare MB", "road x", "bare x");
    for (const QString& name : order) {
        const Figures road = figures[{name, true}], bare = figures[{name, false}];
        const double decodedKB = sizes[name].width() * double(sizes[name].height()) * 4 / 1024;
        const double roadMs = road.runs ? road.cpuMs / road.runs : 0;
        const double bareMs = bare.runs ? bare.cpuMs / bare.runs : 0;
        if (bare.runs)
            std::printf("%-28s %10.0f %10.0f %6.2f %9.0f %9.0f %7.2f %7.2f\n", qPrintable(name), roadMs,
                        bareMs, roadMs / bareMs, road.peakKB / 1024.0, bare.peakKB / 1024.0,
                        road.peakKB / decodedKB, bare.peakKB / decodedKB);
        else
            std::printf("%-28s %10.0f %10s %6s %9.0f %9s %7.2f %7s\n", qPrintable(name), roadMs, "-", "-",
                        road.peakKB / 1024.0, "-", road.peakKB / decodedKB, "-");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qputenv("TMPDIR", QFile::encodeName(Folder().path()));
    BenchWindow window;
    BenchDocument document;
    StartUp(&window);
    SetDocumentServices(&document);

    std::vector<File> photos;
    for (const QSize size : {QSize(6000, 4000), QSize(12240, 8160)}) {
        const QImage photo = Photo(size.width(), size.height());
        const QString mp = QString::number(qRound(size.width() * double(size.height()) / 1e6));
        photos.push_back(Written(QStringLiteral("photo %1 MP.jpg").arg(mp), "jpeg", photo));
        photos.push_back(Written(QStringLiteral("photo %1 MP.png").arg(mp), "png", photo));
    }
    // The heavier kinds at the cap: the memory is what they are here for.
    std::vector<File> heavy = {
        Written(QStringLiteral("RGBA 100 MP.png"), "png", Fading(10000, 10000, QImage::Format_ARGB32)),
        Written(QStringLiteral("RGBA 16-bit 49 MP.png"), "png", Fading(7000, 7000, QImage::Format_RGBA64)),
        Written(QStringLiteral("RGB 16-bit 49 MP.png"), "png", Fading(7000, 7000, QImage::Format_RGBX64)),
        Written(QStringLiteral("grey 100 MP.png"), "png", Fading(10000, 10000, QImage::Format_Grayscale8)),
        Written(QStringLiteral("indexed alpha 100 MP.png"), "png",
                Fading(10000, 10000, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8)),
        Written(QStringLiteral("RGBA 100 MP.tif"), "tiff", Fading(10000, 10000, QImage::Format_ARGB32)),
    };
    for (const File& file : photos) {
        const int runs = file.size.width() > 8000 ? 4 : 10;
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("RoadAndBare/") + file.name), RoadAndBare, file, true)
            ->Unit(benchmark::kMillisecond)->Iterations(runs);
    }
    for (const File& file : heavy)
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Road/") + file.name), RoadAndBare, file, false)
            ->Unit(benchmark::kMillisecond)->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    DelTempoFiles();
    return 0;
}
