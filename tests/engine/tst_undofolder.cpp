// Where the undo folder goes in odd environments, and that nothing but the
// program's own snapshots is ever touched.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FolderListing.h"

#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace OpenSaveSharePict;

class TestUndoFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void environments_data();
    void environments();
    void noUsableFolder();
    void emptyingTouchesOnlySnapshots();
    void emptyingNeverGoesThroughAFolderReplaced_data();
    void emptyingNeverGoesThroughAFolderReplaced();
    void privateFolderReplacedIsLeftAlone_data();
    void privateFolderReplacedIsLeftAlone();

private:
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

QTEST_GUILESS_MAIN(TestUndoFolder)
#include "tst_undofolder.moc"
