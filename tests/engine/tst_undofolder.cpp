// Where the undo folder goes in odd environments, and that nothing but the
// program's own snapshots is ever touched.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FolderListing.h"

#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace OpenSaveSharePict;

namespace {

const char* const kCopyFlag = "--hold-a-private-folder";

// A copy of the program in a child process: it makes its private undo folder
// (the shared one is blocked by a file of that name), puts a snapshot in it,
// says where, and runs until its input ends or it is killed.
int HoldAPrivateFolder(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CreateTempoFolder();
    QFile snapshot(QDir(TempoFolder).filePath(QStringLiteral("Tamblorin_0")));
    if (TempoFolder.isEmpty() || !snapshot.open(QIODevice::WriteOnly) || snapshot.write("snapshot") != 8)
        return 1;
    snapshot.close();
    std::printf("%s\n", qPrintable(TempoFolder));
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

} // namespace

class TestUndoFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void environments_data();
    void environments();
    void noUsableFolder();
    void emptyingTouchesOnlySnapshots();
    void emptyingTriesEverySnapshot();
    void foldersOfEndedCopiesAreRemoved();
    void emptyingNeverGoesThroughAFolderReplaced_data();
    void emptyingNeverGoesThroughAFolderReplaced();
    void privateFolderReplacedIsLeftAlone_data();
    void privateFolderReplacedIsLeftAlone();

private:
    QString startCopy(QProcess& copy);
    void edit(QRgb maskColour);
    QString folder(const QString& kind);
    QTemporaryDir root_;
    QString home_;
    FakeMainWindow mw_;
    QStringList messages_;
    QString mounted_;
};

void TestUndoFolder::initTestCase()
{
    QVERIFY(root_.isValid());
    home_ = QDir::currentPath();
    fixture::UseOwnTempFolder(root_);
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    StartUp(&mw_);
    fixture::RecordMessages(messages_);
}

void TestUndoFolder::cleanup()
{
    DelTempoFiles();
    QDir::setCurrent(home_);
    SetFallbackTempFoldersForTests(std::nullopt);
    if (!mounted_.isEmpty())
        ::umount(QFile::encodeName(mounted_).constData());
    mounted_.clear();
    fixture::UseOwnTempFolder(root_);
    messages_.clear();
}

void TestUndoFolder::edit(QRgb maskColour)
{
    platform::Graphics g = CurrentMask->graphics();
    g.setForeColor(maskColour);
    g.fillRect(0, 0, 40, 40);
    CommitEdit();
}

// A folder of the given kind under the test's root, by a name of its own.
QString TestUndoFolder::folder(const QString& kind)
{
    static int count = 0;
    const QString path = QDir(root_.path()).filePath(QStringLiteral("%1-%2").arg(kind).arg(++count));
    if (kind == "folder")
        QDir().mkpath(path);
    else if (kind == "file")
        fixture::WriteFile(path, "not a folder");
    else if (kind == "read-only") {
        QDir().mkpath(path);
        if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", MS_RDONLY, "size=64k") == 0)
            mounted_ = path;
    }
    return path; // "missing": nothing made
}

void TestUndoFolder::environments_data()
{
    QTest::addColumn<QString>("tmpdir");    // a kind of folder, or a relative name
    QTest::addColumn<QStringList>("fallbacks");
    QTest::addColumn<int>("expected");      // -1 TMPDIR, else the fallback's index
    const QStringList both{"folder", "folder"};
    QTest::newRow("TMPDIR usable") << "folder" << both << -1;
    QTest::newRow("TMPDIR missing") << "missing" << both << 0;
    QTest::newRow("TMPDIR a regular file") << "file" << both << 0;
    QTest::newRow("TMPDIR relative: the working directory") << "." << both << 0;
    QTest::newRow("TMPDIR relative: a folder in it") << "Pellandrie/photos" << both << 0;
    QTest::newRow("TMPDIR read-only") << "read-only" << both << 0;
    QTest::newRow("TMPDIR missing, first fallback missing") << "missing" << QStringList{"missing", "folder"} << 1;
    QTest::newRow("TMPDIR missing, first fallback a file") << "missing" << QStringList{"file", "folder"} << 1;
}

// The working directory holds a folder "Pellandrie" of the user's: start,
// edit, undo, redo and quit leave it as it was and put nothing beside it.
void TestUndoFolder::environments()
{
    QFETCH(QString, tmpdir);
    QFETCH(QStringList, fallbacks);
    QFETCH(int, expected);

    const QString work = folder("folder");
    fixture::MakeUsersPellandrie(work);
    const QStringList before = fixture::FolderListing(work);
    QVERIFY(QDir::setCurrent(work));

    const bool relative = tmpdir.startsWith('.') || tmpdir.contains('/');
    const QString tmp = relative ? tmpdir : folder(tmpdir);
    if (tmpdir == "read-only" && mounted_.isEmpty())
        QSKIP("mounting a read-only tmpfs was refused");
    QStringList bases;
    for (const QString& kind : fallbacks)
        bases << folder(kind);
    qputenv("TMPDIR", QFile::encodeName(tmp));
    SetFallbackTempFoldersForTests(bases);
    TempoFolder.clear();

    Init();
    QVERIFY(QDir::isAbsolutePath(TempoFolder));
    const QString base = expected < 0 ? QFileInfo(tmp).canonicalFilePath() : bases.at(expected);
    QCOMPARE(QFileInfo(TempoFolder).absolutePath(), base);
    QVERIFY(QFileInfo(TempoFolder).isDir());

    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    edit(0x202020);
    edit(0x404040);
    QCOMPARE(StateIndex, 2);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x20, 0x20, 0x20));
    RestoreFromUndo(StateIndex + 1);
    QCOMPARE(StateIndex, 2);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x40, 0x40, 0x40));
    QVERIFY(messages_.isEmpty());
    DelTempoFiles();
    QVERIFY(QDir(TempoFolder).isEmpty());

    QCOMPARE(fixture::FolderListing(work), before);
    QVERIFY(!QFileInfo::exists(work + "/Pellandrie.lock"));
}

// TMPDIR a regular file and no fallback usable: every store says so, nothing
// is recorded, and undo has nothing to go wrong with.
void TestUndoFolder::noUsableFolder()
{
    const QString file = folder("file");
    qputenv("TMPDIR", QFile::encodeName(file));
    SetFallbackTempFoldersForTests(QStringList{folder("missing"), folder("file")});
    TempoFolder.clear();
    TempoPathsMask.clear();
    TempoPathsPict.clear();
    TempoPathsStates.clear();

    Init();
    QVERIFY(TempoFolder.isEmpty());
    QVERIFY(messages_.isEmpty());
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    const QString message = RiravMask::StrSaveTempo + "\n(Pellandrie)";
    QCOMPARE(messages_, QStringList{message});
    QCOMPARE(StateIndex, -1);
    edit(0x303030);
    QCOMPARE(messages_, (QStringList{message, message}));
    QCOMPARE(StateIndex, -1);
    QVERIFY(TempoPathsMask.isEmpty() && TempoPathsPict.isEmpty() && TempoPathsStates.isEmpty());
    QCOMPARE(mw_.enabled(Control::BBUndo), Setting::Off);
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::Off);
    RestoreFromUndo(0);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x30, 0x30, 0x30));
    DelTempoFiles();
    QCOMPARE(messages_.size(), 2);
    QVERIFY(QFileInfo(file).isFile());
}

// Emptying removes the snapshots directly inside the folder, links of those
// names without following them, and nothing else.
void TestUndoFolder::emptyingTouchesOnlySnapshots()
{
    CreateTempoFolder();
    const QDir undo(TempoFolder);
    const QString outside = folder("folder");
    fixture::WriteFile(outside + "/keep.txt", "kept");
    const QStringList snapshots{"Tamblorin_0", "ZarvoPict_0", "Tamblorin_12", "ZarvoPict_3"};
    for (const QString& name : snapshots)
        fixture::WriteFile(undo.filePath(name), "snapshot");
    QVERIFY(QFile::link(outside + "/keep.txt", undo.filePath("Tamblorin_7")));
    QVERIFY(QFile::link(outside, undo.filePath("ZarvoPict_8")));
    QVERIFY(QFile::link(outside + "/gone", undo.filePath("ZarvoPict_9")));
    const QStringList others{"precious.txt", "Tamblorin_", "Tamblorin_1.jpg", "tamblorin_1", "Tamblorin_x",
                             "with blanks; $(x)"};
    for (const QString& name : others)
        fixture::WriteFile(undo.filePath(name), "other");
    QVERIFY(undo.mkpath("photos"));
    fixture::WriteFile(undo.filePath("photos/Tamblorin_0"), "inside a subfolder");
    QVERIFY(undo.mkpath("ZarvoPict_5"));
    fixture::WriteFile(undo.filePath("ZarvoPict_5/a.jpg"), "a folder of a snapshot's name");

    DelTempoFiles();
    QVERIFY(messages_.isEmpty());
    QStringList left = undo.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList expected = others + QStringList{"photos", "ZarvoPict_5"};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFileInfo::exists(undo.filePath("photos/Tamblorin_0")));
    QVERIFY(QFileInfo::exists(undo.filePath("ZarvoPict_5/a.jpg")));
    QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
    for (const QString& name : others + QStringList{"photos", "ZarvoPict_5"})
        QVERIFY(QDir(undo.filePath(name)).removeRecursively() || QFile::remove(undo.filePath(name)));
}

// A snapshot that cannot be removed (a file is mounted over it) keeps none
// of the others: each is tried, then the one message says so.
void TestUndoFolder::emptyingTriesEverySnapshot()
{
    CreateTempoFolder();
    const QDir undo(TempoFolder);
    for (const char* name : {"Tamblorin_0", "Tamblorin_1", "ZarvoPict_0", "ZarvoPict_1"})
        fixture::WriteFile(undo.filePath(name), "snapshot");
    const QString busy = undo.filePath("Tamblorin_0");
    const QString cover = folder("file");
    if (::mount(QFile::encodeName(cover).constData(), QFile::encodeName(busy).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        QSKIP("mounting a file over a snapshot was refused");
    DelTempoFiles();
    ::umount(QFile::encodeName(busy).constData());
    QCOMPARE(messages_, QStringList{"Error deleting temporary files in directory " + TempoFolder + ". Error code: 1"});
    QVERIFY(undo.exists("Tamblorin_0"));
    for (const char* name : {"Tamblorin_1", "ZarvoPict_0", "ZarvoPict_1"})
        QVERIFY2(!undo.exists(name), name);
}

QString TestUndoFolder::startCopy(QProcess& copy)
{
    copy.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCopyFlag)});
    const QDeadlineTimer deadline(20000);
    while (!copy.canReadLine() && !deadline.hasExpired() && copy.state() != QProcess::NotRunning)
        copy.waitForReadyRead(100);
    return QString::fromLocal8Bit(copy.readLine()).trimmed();
}

// At start, the private folders of copies of the program that were killed go
// with their snapshots. A running copy's folder stays, and so does a folder
// of someone else's, a link (and what it points to) and a folder without a
// lock, whatever lock lies beside it.
void TestUndoFolder::foldersOfEndedCopiesAreRemoved()
{
    const QString base = folder("folder");
    fixture::WriteFile(base + "/Pellandrie", "not a folder");
    qputenv("TMPDIR", QFile::encodeName(base));
    QProcess killed, running;
    const QString killedFolder = startCopy(killed);
    const QString runningFolder = startCopy(running);
    QVERIFY(QFileInfo(killedFolder).fileName().startsWith("Pellandrie-"));
    QVERIFY(QFileInfo::exists(killedFolder + "/Tamblorin_0"));
    QVERIFY(QFileInfo::exists(runningFolder + "/Tamblorin_0"));
    killed.kill();
    QVERIFY(killed.waitForFinished(20000));
    QVERIFY(QFileInfo::exists(killedFolder + "/Tamblorin_0"));

    // The killed copy's lock, now stale, copied beside folders that must stay.
    QFile staleLock(killedFolder + ".lock");
    QVERIFY(staleLock.open(QIODevice::ReadOnly));
    const QByteArray stale = staleLock.readAll();
    const QString users = folder("folder");
    fixture::WriteFile(users + "/precious.txt", "precious");
    const QString linked = base + "/Pellandrie-Linked", others = base + "/Pellandrie-Others",
                  lockless = base + "/Pellandrie-NoLock", othersLock = base + "/Pellandrie-Theirs";
    QVERIFY(QFile::link(users, linked));
    for (const QString& kept : {others, lockless, othersLock}) {
        QVERIFY(QDir().mkpath(kept));
        fixture::WriteFile(kept + "/Tamblorin_0", "kept");
    }
    for (const QString& kept : {linked, others, othersLock})
        fixture::WriteFile(kept + ".lock", stale);
    QCOMPARE(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    QCOMPARE(::chown(QFile::encodeName(othersLock + ".lock").constData(), 65534, 65534), 0);

    TempoFolder.clear();
    Init();
    QVERIFY(!QFileInfo::exists(killedFolder));
    QVERIFY(!QFileInfo::exists(killedFolder + ".lock"));
    QVERIFY(QFileInfo::exists(runningFolder + "/Tamblorin_0"));
    QVERIFY(QFileInfo(linked).isSymLink());
    QVERIFY(QFileInfo::exists(users + "/precious.txt"));
    for (const QString& kept : {others, lockless, othersLock})
        QVERIFY2(QFileInfo::exists(kept + "/Tamblorin_0"), qPrintable(kept));
    QVERIFY(TempoFolder != runningFolder && QFileInfo(TempoFolder).isDir());

    // The running copy removes its own folder when it ends.
    running.closeWriteChannel();
    QVERIFY(running.waitForFinished(20000));
    QCOMPARE(running.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(runningFolder));
}

void TestUndoFolder::emptyingNeverGoesThroughAFolderReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a folder of the user's") << "link";
    QTest::newRow("a folder of someone else's") << "other owner";
}

// The undo folder replaced during the session, then the quit empties it: the
// files of the user's that bear a snapshot's name stay where they are.
void TestUndoFolder::emptyingNeverGoesThroughAFolderReplaced()
{
    QFETCH(QString, kind);
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    edit(0x101010);
    const QString undo = TempoFolder;
    QVERIFY(QDir(undo).removeRecursively());
    const QString users = folder("folder");
    fixture::WriteFile(users + "/Tamblorin_1", "the user's own file");
    if (kind == "link") {
        QVERIFY(QFile::link(users, undo));
    } else {
        QVERIFY(QDir().rename(users, undo));
        QCOMPARE(::chown(QFile::encodeName(undo).constData(), 65534, 65534), 0);
    }
    DelTempoFiles();
    const QString kept = kind == "link" ? users + "/Tamblorin_1" : undo + "/Tamblorin_1";
    QVERIFY(QFileInfo::exists(kept));
    QVERIFY(QFile::remove(undo) || QDir(undo).removeRecursively());
}

void TestUndoFolder::privateFolderReplacedIsLeftAlone_data()
{
    emptyingNeverGoesThroughAFolderReplaced_data();
}

// When "Pellandrie" cannot be used the snapshots go to a private folder,
// removed with everything in it when it is given up. Replaced during the
// session, it is given up without removing what now has its name.
void TestUndoFolder::privateFolderReplacedIsLeftAlone()
{
    QFETCH(QString, kind);
    const QString base = folder("folder");
    fixture::WriteFile(base + "/Pellandrie", "not a folder");
    qputenv("TMPDIR", QFile::encodeName(base));
    TempoFolder.clear();
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    const QString private1 = TempoFolder;
    QVERIFY(QFileInfo(private1).fileName().startsWith("Pellandrie-"));
    QVERIFY(QDir(private1).removeRecursively());

    const QString users = folder("folder");
    fixture::MakeUsersPellandrie(users);
    if (kind == "link") {
        QVERIFY(QFile::link(users, private1));
    } else {
        QVERIFY(QDir().rename(users, private1));
        QCOMPARE(::chown(QFile::encodeName(private1).constData(), 65534, 65534), 0);
    }
    const QString kept = kind == "link" ? users : private1;
    const QStringList before = fixture::FolderListing(kept);
    edit(0x101010);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(StateIndex, 1);
    QVERIFY(TempoFolder != private1);
    QCOMPARE(fixture::FolderListing(kept), before);
    QVERIFY(QFile::remove(private1) || QDir(private1).removeRecursively());
}

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], kCopyFlag) == 0)
        return HoldAPrivateFolder(argc, argv);
    QCoreApplication application(argc, argv);
    TestUndoFolder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_undofolder.moc"
