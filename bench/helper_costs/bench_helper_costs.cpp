// What each helper's decoder costs in CPU time for each megapixel, on
// photograph-like pictures, decoded in this process as the helper decodes
// them, beside the budget the program gives a file of that size (the budget
// of a file that announces nothing on top of several times the cost the
// program assumes). "cpu_ms_per_MP" must stay well below "assumed_ms_per_MP";
// "budget_ms" is what the helper may spend on that file, "cost_ms" what it
// spent here.
#include "platform/core/ChildPicture.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"
#include "platform/importer/MagickDecoding.h"
#include "platform/pdfpage/PdfPageDrawing.h"
#include "bench/support/PhotoLike.h"

#include <Magick++.h>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// The clock counts the CPU time of all the process's threads, so a decoder's worker threads are
// included and time spent waiting is not. Only the difference between two readings means anything.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Made at the first call and removed with its contents when the program ends. The benchmarks share
// it, so each needs a file name of its own.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The picture written by Magick++ with that coder, depth and compression.
QString writeWithMagick(const QImage& picture, const char* coder, int depth,
                        Magick::CompressionType compression, const QString& name)
{
    // Magick++ reads the pixels tightly packed, while QImage pads each line to a multiple of four
    // bytes. The width must therefore be a multiple of 4: 4000 gives lines of 12000 bytes and 3464
    // lines of 10392, both without padding.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    Magick::Image image(size_t(rgb.width()), size_t(rgb.height()), "RGB", Magick::CharPixel, rgb.constBits());
    image.magick(coder);
    image.depth(size_t(depth));
    image.compressType(compression);
    // For JP2, NoCompression is how the lossless benchmarks ask for the quality to be left unset.
    if (qstrcmp(coder, "JP2") == 0 && compression != Magick::NoCompression)
        image.quality(75); // lossy, as cameras and exporters write it
    const QString path = folder().filePath(name);
    image.write(path.toStdString());
    return path;
}

// Takes cpu in seconds, summed over all iterations, and budget in milliseconds for one file. For
// example, 3.6 s over 3 iterations on 12,000,000 pixels gives a cost_ms of 1200 and a
// cpu_ms_per_MP of 100.
void report(benchmark::State& state, double cpu, qint64 pixels, double assumed, qint64 budget)
{
    const double perRun = cpu / double(state.iterations());
    state.counters["cpu_ms_per_MP"] = perRun * 1000.0 / (double(pixels) / 1e6);
    state.counters["assumed_ms_per_MP"] = assumed;
    state.counters["cost_ms"] = perRun * 1000.0;
    state.counters["budget_ms"] = double(budget);
}

// The depth only selects the assumed cost; the budget comes from the size found in the file's
// header.
void importer(benchmark::State& state, const QString& path, platform::ImporterKind kind, int depth)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // At most the first 1,048,576 bytes are read, for the header alone; the decoder is given the
    // path instead.
    const QByteArray head = file.read(1 << 20);
    const platform::HeaderSize header =
        platform::ReadImporterHeader(kind, reinterpret_cast<const uchar*>(head.constData()), head.size());
    double cpu = 0;
    for (auto _ : state) {
        QImage image;
        int reduction = 1;
        const double start = cpuSeconds();
        const auto outcome = platform::DecodeWithMagick(path, image, reduction);
        // Read before the image goes out of scope, so freeing its pixels is not counted.
        cpu += cpuSeconds() - start;
        if (outcome != platform::ImporterOutcome::Decoded)
            state.SkipWithError("not decoded");
    }
    // Without a known size, one pixel keeps the division in report defined, but cpu_ms_per_MP then
    // says nothing about the decoder.
    const qint64 pixels = header.known() ? header.width * header.height : 1;
    report(state, cpu, pixels, platform::ImporterMsPerMegapixel(kind, depth),
           platform::ImporterBudgetMs(kind, header));
}

constexpr int kWidth = 4000, kHeight = 3000;

void BM_Psd8Rle(benchmark::State& s)
{
    // Being static, the file is written once, before the timed loop, even if the benchmark is
    // repeated.
    static const QString path = writeWithMagick(PhotoLike(kWidth, kHeight), "PSD", 8, Magick::RLECompression, "a.psd");
    importer(s, path, platform::ImporterKind::Psd, 8);
}
void BM_Psd16(benchmark::State& s)
{
    // The source has 8 bits a channel, so the depth of 16 changes how samples are stored, not how
    // much detail they hold.
    static const QString path = writeWithMagick(PhotoLike(kWidth, kHeight), "PSD", 16, Magick::RLECompression, "b.psd");
    importer(s, path, platform::ImporterKind::Psd, 16);
}
void BM_Pict(benchmark::State& s)
{
    static const QString path = writeWithMagick(PhotoLike(kWidth, kHeight), "PICT", 8, Magick::NoCompression, "c.pct");
    importer(s, path, platform::ImporterKind::Pict, 8);
}
// Below kMaxJp2DecodedPixels, so decoded at full size.
void BM_Jp2Lossy(benchmark::State& s)
{
    // 3464 x 2309 is 7,998,376 pixels; a larger picture may reach the limit and no longer measure
    // a full decode.
    static const QString path = writeWithMagick(PhotoLike(3464, 2309), "JP2", 8, Magick::JPEG2000Compression, "d.jp2");
    importer(s, path, platform::ImporterKind::Jp2, 8);
}
void BM_Jp2Lossless(benchmark::State& s)
{
    static const QString path = writeWithMagick(PhotoLike(3464, 2309), "JP2", 8, Magick::NoCompression, "e.jp2");
    importer(s, path, platform::ImporterKind::Jp2, 8);
}
void BM_Jp2Lossless16(benchmark::State& s)
{
    static const QString path = writeWithMagick(PhotoLike(3464, 2309), "JP2", 16, Magick::NoCompression, "f.jp2");
    importer(s, path, platform::ImporterKind::Jp2, 16);
}

// A page of a photograph and text, drawn at one pixel per point.
void BM_PdfPage(benchmark::State& state)
{
    // The painter is declared after the writer and so destroyed first; both are gone when the
    // lambda returns, which leaves the PDF complete before it is loaded.
    static const QString path = [] {
        const QString pdf = folder().filePath("page.pdf");
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(4000, 3000), QPageSize::Point));
        // At 72 dots per inch one painter unit is one point, so the coordinates below are in the
        // page's own units.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.drawImage(QRect(0, 0, 2000, 3000), PhotoLike(1000, 1500));
        // Gives 150 lines of text, with baselines from 20 to 3000, to the right of the picture.
        for (int y = 0; y < 3000; y += 20)
            painter.drawText(2100, y + 20, QStringLiteral("A line of text on a page of a PDF document"));
        return pdf;
    }();
    QPdfDocument document;
    document.load(path);
    double cpu = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        const QImage page = platform::DrawFirstPdfPage(document, [](qint64, qint64) {});
        cpu += cpuSeconds() - start;
        benchmark::DoNotOptimize(page.constBits());
    }
    // Must follow the page size set above, at one pixel per point.
    const qint64 pixels = qint64(4000) * 3000;
    report(state, cpu, pixels, platform::PdfReader::kDrawMsPerMegapixel,
           platform::PdfReader::PageBudgetMs(pixels));
}

} // namespace

BENCHMARK(BM_Psd8Rle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Psd16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pict)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2Lossy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2Lossless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Jp2Lossless16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfPage)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, since drawing text into the PDF needs Qt's fonts.
    QGuiApplication application(argc, argv);
    Magick::InitializeMagick(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
