// The helpers work within budgets set by what a file announces, counted in
// their own CPU time: large pictures open however busy the machine, files
// that only a crafted one announces are refused at once, and nothing a
// helper starts or writes is left once it has ended, however it ended:
// refused, out of its budget, or cancelled by the user.
#include "engine/PicLoader.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/core/OpenCancel.h"
#include "platform/core/PdfReader.h"
#include "support/BuiltHelpers.h"
#include "support/EngineFixture.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include <memory>
#include <thread>
#include <unistd.h>

using namespace picturefiles;

namespace {

// What the helpers leave in the temporary folder: their own folders, and
// ImageMagick's pixel cache should it land there.
QStringList leftInTemp()
{
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("tamblorin-helper-*"), QStringLiteral("magick-*")},
                   QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Whether that process is gone (or only waits to be reaped by the system).
bool processGone(const QByteArray& pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid.trimmed())));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    return status.readAll().contains("State:\tZ");
}

// Whether a helper's folder is there, holding a file of that pattern when
// one is given.
bool helperFolderHolds(const QString& pattern)
{
    const QDir temp(QDir::tempPath());
    for (const QString& folder : temp.entryList({QStringLiteral("tamblorin-helper-*")}, QDir::Dirs))
        if (pattern.isEmpty() || !QDir(temp.filePath(folder)).entryList({pattern}, QDir::Files).isEmpty())
            return true;
    return false;
}

// The large pictures, made once.
struct LargeFiles {
    QByteArray psd48, psd16, layered, pict12, jp2Photo;
    LargeFiles()
    {
        const QImage picture24 = Fading(6000, 4000, QImage::Format_RGB32);
        psd48 = EncodeWithMagickAs(Fading(8000, 6000, QImage::Format_RGB32), "PSD", {.rle = true});
        psd16 = EncodeWithMagickAs(picture24, "PSD", {.depth = 16, .rle = true});
        layered = EncodeWithMagickAs(picture24, "PSD", {.rle = true, .layers = 2});
        pict12 = EncodeWithMagickAs(Fading(4000, 3000, QImage::Format_RGB32), "PICT", {});
        jp2Photo = EncodeWithMagickAs(Fading(3464, 2309, QImage::Format_RGB32), "JP2", {});
    }
};

const LargeFiles& largeFiles()
{
    static const LargeFiles files;
    return files;
}

} // namespace

class HelperBudgetTest : public QObject {
    Q_OBJECT
    QTemporaryDir temp_, files_;

    QString write(const QString& name, const QByteArray& bytes) { return Write(files_.path(), name, bytes); }

    // A shell script standing in for a helper: it makes a file in its
    // temporary folder as ImageMagick would, starts a process of its own
    // that would sleep for minutes, writes that one's number, then spins or
    // fails at once.
    QString forkingHelper(bool spins)
    {
        const QString pidFile = files_.filePath(QStringLiteral("sleeper.pid"));
        QFile::remove(pidFile);
        const QByteArray script = "#!/bin/sh\n"
                                  ": > \"$MAGICK_TEMPORARY_PATH/magick-stand-in\"\n"
                                  "sleep 300 &\n"
                                  "echo $! > '" + QFile::encodeName(pidFile) + "'\n"
            + (spins ? QByteArray("while :; do :; done\n") : QByteArray("exit 3\n"));
        const QString path = write(spins ? QStringLiteral("spinning.sh") : QStringLiteral("failing.sh"), script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private slots:
    void initTestCase()
    {
        fixture::UseOwnTempFolder(temp_);
        UseBuiltHelpers();
    }
    void cleanup()
    {
        UseBuiltHelpers();
        QCOMPARE(leftInTemp(), QStringList());
        QCOMPARE(ChildProcesses(), QStringList());
    }

    void largePicturesOpen_data();
    void largePicturesOpen();
    void hostileHeadersRefusedAtOnce_data();
    void hostileHeadersRefusedAtOnce();
    void forkingHelperLeavesNothing_data();
    void forkingHelperLeavesNothing();
    void cancelStopsTheHelper_data();
    void cancelStopsTheHelper();
    void foldersOfAKilledProgramRemoved();
};

void HelperBudgetTest::largePicturesOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("reduction");

    const LargeFiles& files = largeFiles();
    QTest::newRow("48 MP Photoshop, RLE") << "photo48.psd" << files.psd48 << QSize(8000, 6000) << 1;
    QTest::newRow("24 MP Photoshop, 16 bits") << "photo16.psd" << files.psd16 << QSize(6000, 4000) << 1;
    QTest::newRow("24 MP Photoshop, two layers")
        << "layers.psd" << files.layered << QSize(6000, 4000) << 1;
    QTest::newRow("12 MP PICT") << "photo.pct" << files.pict12 << QSize(4000, 3000) << 1;
    QTest::newRow("8 MP JPEG 2000") << "photo.jp2" << files.jp2Photo << QSize(3464, 2309) << 1;
    QTest::newRow("50 MP JPEG 2000 of six resolutions, at a quarter")
        << "levels.jp2" << Jp2Codestream(8660, 5774) << QSize(2165, 1444) << 4;
    QTest::newRow("50 MP JPEG 2000 of one resolution")
        << "single.jp2" << Jp2Codestream(8660, 5774, 0) << QSize(8660, 5774) << 1;
}

void HelperBudgetTest::largePicturesOpen()
{
    // Under the program's own budget, whatever the machine's load.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(int, reduction);
    const auto list = PicLoader::LoadPictures(QFileInfo(write(name, bytes)));
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("QuickTime"));
    QCOMPARE(list->Count(), 1);
    QCOMPARE(list->Get(0)->image().size(), size);
    QCOMPARE(list->reduction, reduction);
    QFile::remove(files_.filePath(name));
}

void HelperBudgetTest::hostileHeadersRefusedAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("2000 components") << "components.jp2" << Jp2Codestream(3000, 3000, 5, 2000);
    QTest::newRow("62500 tiles") << "tiles.jp2" << Jp2Codestream(3000, 3000, 5, 3, 12);
    QTest::newRow("five components") << "five.jp2" << Jp2Codestream(3000, 3000, 5, 5);
}

void HelperBudgetTest::hostileHeadersRefusedAtOnce()
{
    // Said to be unreadable before any decoder starts: a decoder that cannot
    // be started would say so on standard error.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    platform::GraphicsImporter::SetDecoder(QStringLiteral("/nonexistent/decoder"));
    const auto list = PicLoader::LoadPictures(QFileInfo(write(name, bytes)));
    QVERIFY(list);
    QCOMPARE(list->type, QStringLiteral("QuickTime"));
    QCOMPARE(list->Count(), 0);

    // The decoder refuses them by itself too, before it decodes.
    UseBuiltHelpers();
    platform::GraphicsImporter importer;
    QVERIFY(!importer.openFile(files_.filePath(name)));
    QVERIFY(importer.refused());
}

void HelperBudgetTest::forkingHelperLeavesNothing_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("spins");
    QTest::newRow("decoder, out of its budget") << false << true;
    QTest::newRow("decoder, failing") << false << false;
    QTest::newRow("page drawer, out of its budget") << true << true;
    QTest::newRow("page drawer, failing") << true << false;
}

void HelperBudgetTest::forkingHelperLeavesNothing()
{
    // Its group is stopped and its folder removed: cleanup() finds neither
    // its folder nor the file it made there.
    QFETCH(bool, pdf);
    QFETCH(bool, spins);
    const QString helper = forkingHelper(spins);
    if (pdf)
        platform::PdfReader::SetPageDrawer(helper);
    else
        platform::GraphicsImporter::SetDecoder(helper);
    const auto list = pdf ? PicLoader::LoadPictures(QFileInfo(write("doc.pdf", Pdf(1))))
                          : PicLoader::LoadPictures(QFileInfo(write("a.psd", EncodeWithMagick(Sample(false), "PSD"))));
    QVERIFY(list);
    QCOMPARE(list->Count(), 0);
    QFile pidFile(files_.filePath(QStringLiteral("sleeper.pid")));
    QVERIFY(pidFile.open(QIODevice::ReadOnly));
    const QByteArray sleeper = pidFile.readAll();
    QVERIFY(!sleeper.trimmed().isEmpty());
    QTRY_VERIFY(processGone(sleeper));
}

void HelperBudgetTest::cancelStopsTheHelper_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Its pixel cache is in the helper's folder while it decodes.
    QTest::newRow("48 MP Photoshop") << "photo48.psd" << largeFiles().psd48;
    QTest::newRow("slow PDF page")
        << "slow.pdf" << PdfOfContent(QByteArray("0 0 612 792 re f\n").repeated(600000), true);
}

void HelperBudgetTest::cancelStopsTheHelper()
{
    // Cancelled from the window's thread while the open waits on another:
    // the helper is stopped and its folder removed at once.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = write(name, bytes);
    const bool pdf = name.endsWith(QLatin1String(".pdf"));
    platform::OpenCancel cancel;
    std::atomic<bool> done{false};
    bool gavePicture = true;
    std::thread open([&] {
        const platform::OpenCancelScope scope(cancel);
        if (pdf) {
            gavePicture = platform::PdfReader::ReadFirstPage(path).picture != nullptr;
        } else {
            platform::GraphicsImporter importer;
            gavePicture = importer.openFile(path);
        }
        done = true;
    });
    const auto joined = qScopeGuard([&open, &cancel] {
        cancel.Cancel();
        open.join();
    });
    // The helper at work: its folder, the Photoshop file's pixel cache in it.
    QTRY_VERIFY_WITH_TIMEOUT(helperFolderHolds(pdf ? QString() : QStringLiteral("magick-*")), 60000);
    QVERIFY(!done);
    cancel.Cancel();
    QTRY_VERIFY(done);
    QVERIFY(!gavePicture);
    QCOMPARE(leftInTemp(), QStringList());
    QCOMPARE(ChildProcesses(), QStringList());
}

void HelperBudgetTest::foldersOfAKilledProgramRemoved()
{
    // A program killed while its helper worked could not remove the
    // helper's folder: the next open, of any program, removes it, and only
    // the folders of programs that have ended.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QDir temp(QDir::tempPath());
    const QString left = QStringLiteral("tamblorin-helper-%1-AbCdEf").arg(endedPid);
    const QString ours = QStringLiteral("tamblorin-helper-%1-AbCdEf").arg(getpid());
    for (const QString& folder : {left, ours}) {
        QVERIFY(temp.mkdir(folder));
        Write(temp.filePath(folder), QStringLiteral("magick-left"), "pixels");
    }
    // A link of such a name, to a folder of the user's, is never followed.
    const QString linked = QStringLiteral("tamblorin-helper-%1-LiNkEd").arg(endedPid);
    QTemporaryDir users;
    QVERIFY(users.isValid());
    Write(users.path(), QStringLiteral("keep.txt"), "the user's");
    QVERIFY(QFile::link(users.path(), temp.filePath(linked)));
    QVERIFY(PicLoader::LoadPictures(QFileInfo(write("a.psd", EncodeWithMagick(Sample(false), "PSD")))));
    QVERIFY(!temp.exists(left));
    QVERIFY(temp.exists(ours));
    QVERIFY(QFileInfo(temp.filePath(linked)).isSymLink());
    QVERIFY(QFile::exists(QDir(users.path()).filePath(QStringLiteral("keep.txt"))));
    QVERIFY(QFile::remove(temp.filePath(linked)));
    QVERIFY(QDir(temp.filePath(ours)).removeRecursively());
}

QTEST_MAIN(HelperBudgetTest)
#include "tst_helperbudget.moc"
