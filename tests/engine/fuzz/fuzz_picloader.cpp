// Detection and loading of any byte string under any of the names that lead
// to a reader. Run: ASAN_OPTIONS=detect_leaks=0 fuzz_picloader -max_len=65536 corpus/
// (QtPdf 6.4 itself leaks a few bytes on every document it fails to open).
#include "engine/PicLoader.h"
#include "support/BuiltHelpers.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const char* const kNames[] = {"f.pdf", "f.jpg", "f.TIF", "f.png", "f.bmp", "f.gif",
                              "f.psd", "f.pct", "f.jp2", "f.icns", "f.jpeg", "f"};

QTemporaryDir* folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    UseBuiltHelpers();
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the name, the rest is the file.
    const char* name = kNames[data[0] % std::size(kNames)];
    const QString path = folder->filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();

    const QFileInfo info(path);
    PicLoader::DetectKind(PicLoader::FactsOf(info));
    if (const auto list = PicLoader::LoadPictures(info)) {
        for (int i = 0; i < list->Count(); ++i)
            if (list->Get(i)->isNull())
                __builtin_trap();
    }
    return 0;
}
