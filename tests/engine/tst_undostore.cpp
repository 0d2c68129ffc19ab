// Undo states as snapshot pairs, and undo and redo through them.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FolderListing.h"
#include "support/PictureFiles.h"

#include "appstate/AppShared.h"
#include "appstate/FileErrorCodes.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace OpenSaveSharePict;

namespace {

// The mask snapshots of the tests fit in this many bytes, their picture
// snapshots (noise) do not.
constexpr rlim_t kMaskFits = 100 * 1024;

// While it lives, files of the process cannot grow past `bytes`: their writes
// fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*previous_)(int) = nullptr;
};

// A square of colour in one of the working pictures, committed as the main
// window's handlers commit their edits.
void FillAndCommit(platform::Picture& target, QRgb colour, const QRect& square)
{
    platform::Graphics g = target.graphics();
    g.setForeColor(colour);
    g.fillRect(square.x(), square.y(), square.width(), square.height());
    CommitEdit();
}

struct Working {
    QImage picture, mask;
};

Working Shown()
{
    return {CurrentPicture->image().copy(), CurrentMask->image().copy()};
}

// What happens to a snapshot behind the program's back, and the file-error
// code that a restore then reports for it.
struct Tampering {
    const char* kind;
    int code;
};
const Tampering kTamperings[] = {
    {"removed", FileError::FileNotFound},
    {"a link to a copy", FileError::FileNotFound},
    {"a FIFO", FileError::FileNotFound},
    {"a picture of another size", FileError::FileNotFound},
    {"a text file", FileError::FileNotFound},
    {"damaged, size and time kept", QFileDevice::ReadError},
};

void Tamper(const QString& snapshot, const QString& kind, const QString& scratch)
{
    const QByteArray native = QFile::encodeName(snapshot);
    if (kind == "damaged, size and time kept") {
        struct stat before {};
        QCOMPARE(::stat(native.constData(), &before), 0);
        QFile file(snapshot);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() / 2));
        file.write(QByteArray(64, 'x'));
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        return;
    }
    const QString copy = scratch + "/copy-of-" + QFileInfo(snapshot).fileName();
    QFile::remove(copy);
    QVERIFY(QFile::copy(snapshot, copy));
    QVERIFY(QFile::remove(snapshot));
    if (kind == "a link to a copy") {
        QVERIFY(QFile::link(copy, snapshot));
    } else if (kind == "a FIFO") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == "a picture of another size") {
        QImage other(600, 600, QImage::Format_RGB32);
        other.fill(Qt::red);
        QVERIFY(other.save(snapshot, "png"));
    } else if (kind == "a text file") {
        fixture::WriteFile(snapshot, "not a picture");
    }
}

} // namespace

class TestUndoStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cropMakesStateZero();
    void newEditAfterUndosDropsRedoTail();
    void undoRedoAreBitIdentical();
    void restoreBringsBackTheMirrorsSource();
    void restoreOutOfRangeChangesNothing_data();
    void restoreOutOfRangeChangesNothing();
    void damagedSnapshotChangesNothing();
    void saveFlagFollowsStates();
    void writeFailureTakesStateBack();
    void failedStoreAfterUndoReachesNoHalfWrittenState();
    void storeReplacesWhatTakesASnapshotsName_data();
    void storeReplacesWhatTakesASnapshotsName();
    void snapshotThatIsNoPictureChangesNothing_data();
    void snapshotThatIsNoPictureChangesNothing();
    void maskEditsShareThePicturesFile();
    void sharedFileOutlivesTheStatesDropped_data();
    void sharedFileOutlivesTheStatesDropped();
    void emptyingRemovesSharedFiles();
    void mirrorHeightsComeBackWithASharedPicture();
    void foreignEntryAtASnapshotsNameIsLeftAlone_data();
    void foreignEntryAtASnapshotsNameIsLeftAlone();
    void lostSnapshotIsToldAndSteppedOver_data();
    void lostSnapshotIsToldAndSteppedOver();
    void lostPictureOfEveryStateLeavesTheStateShown();
    void sharedPictureReplacedIsWrittenAgain_data();
    void sharedPictureReplacedIsWrittenAgain();
    void stateLeftWritesItsLostFilesFirst_data();
    void stateLeftWritesItsLostFilesFirst();
    // Last: the snapshots go to a private folder from there on.
    void droppedStatesNeverGoThroughAFolderReplaced();

private:
    void edit(QRgb maskColour);
    void editPicture(QRgb colour);
    void compareShown(const Working& expected);
    QStringList files() const;
    void compareButtons(bool undo, bool redo);
    QTemporaryDir temp_;
    FakeMainWindow mw_;
    QStringList messages_;
    QStringList fileErrors_; // "<file name>: <code>"
};

void TestUndoStore::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    StartUp(&mw_);
    fixture::RecordMessages(messages_);
    App().AfficheFileError = [this](const QString& path, int code) {
        fileErrors_ << QFileInfo(path).fileName() + ": " + QString::number(code);
        return false;
    };
}

void TestUndoStore::init()
{
    DelTempoFiles();
    messages_.clear();
    fileErrors_.clear();
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
}

// A committed edit of the mask, or of the picture as a paint stroke makes it.
void TestUndoStore::edit(QRgb maskColour)
{
    FillAndCommit(*CurrentMask, maskColour, QRect(0, 0, 40, 40));
}

void TestUndoStore::editPicture(QRgb colour)
{
    FillAndCommit(*CurrentPicture, colour, QRect(100, 100, 30, 30));
}

void TestUndoStore::compareShown(const Working& expected)
{
    QCOMPARE(CurrentPicture->image(), expected.picture);
    QCOMPARE(CurrentMask->image(), expected.mask);
    QCOMPARE(ResultPicture->image(), expected.picture);
    QCOMPARE(ResultPicture->maskIfAny()->image(), expected.mask);
}

QStringList TestUndoStore::files() const
{
    return QDir(TempoFolder).entryList(QDir::Files, QDir::Name);
}

void TestUndoStore::compareButtons(bool undo, bool redo)
{
    QCOMPARE(mw_.enabled(Control::BBUndo), SettingOf(undo));
    QCOMPARE(mw_.visible(Control::BBUndo), SettingOf(undo));
    QCOMPARE(mw_.enabled(Control::BBRedo), SettingOf(redo));
    QCOMPARE(mw_.visible(Control::BBRedo), SettingOf(redo));
}

void TestUndoStore::cropMakesStateZero()
{
    QCOMPARE(StateIndex, 0);
    QCOMPARE(QDir(TempoFolder).entryList(QDir::Files, QDir::Name),
             (QStringList{"Tamblorin_0", "ZarvoPict_0"}));
    QCOMPARE(mw_.visible(Control::BBUndo), Setting::Off);
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::Off);
}

void TestUndoStore::newEditAfterUndosDropsRedoTail()
{
    edit(0x111111);
    edit(0x222222);
    edit(0x333333);
    QCOMPARE(StateIndex, 3);
    QCOMPARE(mw_.enabled(Control::BBUndo), Setting::On);
    RestoreFromUndo(StateIndex - 1);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(mw_.enabled(Control::BBUndo), Setting::On);
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::On);
    QCOMPARE(mw_.visible(Control::BBRedo), Setting::On);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x11, 0x11, 0x11));
    edit(0x444444);
    QCOMPARE(StateIndex, 2);
    QCOMPARE(TempoPathsMask.size(), 3);
    QCOMPARE(TempoPathsPict.size(), 3);
    QCOMPARE(TempoPathsStates.size(), 3);
    QCOMPARE(mw_.visible(Control::BBRedo), Setting::Off);
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::Off);
    RestoreFromUndo(3);
    QCOMPARE(StateIndex, 2);
    RestoreFromUndo(0);
    QCOMPARE(mw_.visible(Control::BBUndo), Setting::Off);
    QCOMPARE(mw_.enabled(Control::BBUndo), Setting::Off);
    RestoreFromUndo(1);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x11, 0x11, 0x11));
}

void TestUndoStore::undoRedoAreBitIdentical()
{
    const QImage picture = CurrentPicture->image().copy();
    const QImage mask = CurrentMask->image().copy();
    edit(0xFFFFFF);
    const QImage editedMask = CurrentMask->image().copy();
    RestoreFromUndo(0);
    QCOMPARE(CurrentPicture->image(), picture);
    QCOMPARE(CurrentMask->image(), mask);
    QCOMPARE(CurrentPicture->image().format(), QImage::Format_RGB32);
    QCOMPARE(ResultPicture->image(), picture);
    QCOMPARE(ResultPicture->maskIfAny()->image(), mask);
    RestoreFromUndo(1);
    QCOMPARE(CurrentMask->image(), editedMask);
    QCOMPARE(CurrentPicture->image(), picture);
}

// A mirror stores its band height with its state and overwrites the mirror's
// copies; stepping back or forth gives the copies and the height of the state
// shown, so the next mirror starts from what is on the canvas.
void TestUndoStore::restoreBringsBackTheMirrorsSource()
{
    const QImage picture = CurrentPicture->image().copy();
    const QImage mask = CurrentMask->image().copy();
    CurrentPicture->image().fill(0xFF336699u);
    CurrentMask->image().fill(0xFF000000u);
    LastMirrorHeight = 128;
    CroppedOriginal = CurrentPicture->clone();
    CroppedOriginalMask = CurrentMask->clone();
    CommitEdit();
    QCOMPARE(TempoMirrorHeights, (QList<int>{0, 128}));

    RestoreFromUndo(0);
    QCOMPARE(LastMirrorHeight, 0);
    QCOMPARE(CroppedOriginal->image(), picture);
    QCOMPARE(CroppedOriginalMask->image(), mask);
    // Copies, not the working pictures themselves: a stroke leaves them alone.
    CurrentPicture->graphics().setPixel(3, 3, 0x00FF00);
    CurrentMask->graphics().setPixel(3, 3, 0xFFFFFF);
    QCOMPARE(CroppedOriginal->image(), picture);
    QCOMPARE(CroppedOriginalMask->image(), mask);

    RestoreFromUndo(1);
    QCOMPARE(LastMirrorHeight, 128);
    QCOMPARE(CroppedOriginal->image().pixel(3, 3), 0xFF336699u);
    QCOMPARE(CroppedOriginalMask->image().pixel(3, 3), 0xFF000000u);
}

void TestUndoStore::restoreOutOfRangeChangesNothing_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("below 0") << -1;
    QTest::newRow("above the last") << 2;
}

void TestUndoStore::restoreOutOfRangeChangesNothing()
{
    QFETCH(int, n);
    edit(0x101010);
    const PictureRef mask = CurrentMask, picture = CurrentPicture;
    const int cls = mw_.clsCount;
    RestoreFromUndo(n);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask, mask);
    QCOMPARE(CurrentPicture, picture);
    QCOMPARE(mw_.clsCount, cls);
}

void TestUndoStore::damagedSnapshotChangesNothing()
{
    edit(0x101010);
    QFile damaged(TempoPathsPict[0]);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("\xFF\xD8 not a picture");
    damaged.close();
    const PictureRef mask = CurrentMask, picture = CurrentPicture;
    const int cls = mw_.clsCount;
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask, mask);
    QCOMPARE(CurrentPicture, picture);
    QCOMPARE(mw_.clsCount, cls);
    QVERIFY(QFile::remove(TempoPathsMask[0]));
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 1);
}

void TestUndoStore::saveFlagFollowsStates()
{
    edit(0x101010);                   // state 1, changed
    App().SomeThingHasChanged = false; // a save clears the flag and stores a state
    StoreForUndo();                   // state 2, saved
    RestoreFromUndo(2);
    QCOMPARE(App().SomeThingHasChanged, false);
    RestoreFromUndo(1);
    QCOMPARE(App().SomeThingHasChanged, true);
    RestoreFromUndo(0);
    QCOMPARE(App().SomeThingHasChanged, false);
}

void TestUndoStore::writeFailureTakesStateBack()
{
    edit(0x101010);
    // A picture edit on a full disk: the mask is written, the picture is not.
    App().SomeThingHasChanged = true;
    {
        const FileSizeLimit full(kMaskFits);
        editPicture(0x00FF00);
    }
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().endsWith("\n(ZarvoPict_2)"));
    QCOMPARE(StateIndex, 1);
    QCOMPARE(TempoPathsMask.size(), 2);
    QCOMPARE(TempoPathsPict.size(), 2);
    QCOMPARE(TempoPathsStates.size(), 2);
    // Nothing of the state that failed stays behind.
    QCOMPARE(files(), (QStringList{"Tamblorin_0", "Tamblorin_1", "ZarvoPict_0"}));

    // The mask snapshot fails: the lists are untouched.
    {
        const FileSizeLimit full(0);
        StoreForUndo();
    }
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_.last().endsWith("\n(Tamblorin_2)"));
    QCOMPARE(StateIndex, 1);
    QCOMPARE(TempoPathsMask.size(), 2);
    StoreForUndo();
    QCOMPARE(StateIndex, 2);
    RestoreFromUndo(1);
    RestoreFromUndo(2);
    QCOMPARE(StateIndex, 2);
    QCOMPARE(CurrentPicture->image().pixel(100, 100), 0xFF00FF00u);
}

// A store that fails after undos may have half-written the files of the
// number it reused: no redo leads there, and undo still works.
void TestUndoStore::failedStoreAfterUndoReachesNoHalfWrittenState()
{
    edit(0x101010);
    edit(0x202020);
    edit(0x303030);
    RestoreFromUndo(StateIndex - 1);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 1);
    {
        const FileSizeLimit full(kMaskFits);
        editPicture(0x00FF00);
    }
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().endsWith("\n(ZarvoPict_2)"));
    QCOMPARE(StateIndex, 1);
    // The three lists end at state 1: states 2 and 3 are out of reach.
    QCOMPARE(QList<qsizetype>({TempoPathsMask.size(), TempoPathsPict.size(), TempoPathsStates.size()}),
             QList<qsizetype>({2, 2, 2}));
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::Off);
    QCOMPARE(mw_.enabled(Control::BBUndo), Setting::On);
    RestoreFromUndo(2);
    QCOMPARE(StateIndex, 1);
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 0);
}

void TestUndoStore::storeReplacesWhatTakesASnapshotsName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a file of the user's") << "link";
}

// After an undo the next store reuses the number of the state undone. Should
// something else have taken that name in the meantime, the store neither
// waits for a reader of a FIFO nor writes through a link: the entry itself
// is replaced by the snapshot.
void TestUndoStore::storeReplacesWhatTakesASnapshotsName()
{
    QFETCH(QString, kind);
    edit(0x101010);
    RestoreFromUndo(0);
    const QString reused = QDir(TempoFolder).filePath("Tamblorin_1");
    QVERIFY(QFile::remove(reused));
    const QString precious = temp_.filePath("precious.txt");
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(reused).constData(), 0600), 0);
    } else {
        QFile file(precious);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own words");
        file.close();
        QVERIFY(QFile::link(precious, reused));
    }
    edit(0x202020);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
    QCOMPARE(StateIndex, 1);
    QVERIFY(QFileInfo(reused).isFile() && !QFileInfo(reused).isSymLink());
    if (kind == "link") {
        QFile file(precious);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the user's own words"));
    }
    RestoreFromUndo(0);
    RestoreFromUndo(1);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask->image().pixel(0, 0), qRgb(0x20, 0x20, 0x20));
}

void TestUndoStore::snapshotThatIsNoPictureChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a character device") << "device";
    QTest::newRow("a picture of another size") << "other size";
    QTest::newRow("a header promising a huge picture") << "huge";
}

// A snapshot replaced behind the program's back: the undo neither blocks nor
// reads without end, and the pictures shown stay as they are.
void TestUndoStore::snapshotThatIsNoPictureChangesNothing()
{
    QFETCH(QString, kind);
    edit(0x101010);
    const QString snapshot = TempoPathsMask[0];
    QVERIFY(QFile::remove(snapshot));
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(snapshot).constData(), 0600), 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), snapshot));
    } else if (kind == "other size") {
        QImage other(600, 600, QImage::Format_RGB32);
        other.fill(Qt::red);
        QVERIFY(other.save(snapshot, "png"));
    } else {
        // The header of a picture of 30000 x 30000 pixels, and no pixels.
        QFile file(snapshot);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picturefiles::PngHeader(30000, 30000));
        file.close();
    }
    const PictureRef mask = CurrentMask, picture = CurrentPicture;
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask, mask);
    QCOMPARE(CurrentPicture, picture);
}

// Edits of the mask alone add only their mask file: every state refers to the
// one picture file, and each comes back exactly, in both directions.
void TestUndoStore::maskEditsShareThePicturesFile()
{
    QList<Working> states{Shown()};
    edit(0x111111);
    states << Shown();
    edit(0x222222);
    states << Shown();
    QCOMPARE(files(), (QStringList{"Tamblorin_0", "Tamblorin_1", "Tamblorin_2", "ZarvoPict_0"}));
    QCOMPARE(TempoPathsPict, QList<QString>(3, TempoPathsPict[0]));
    for (const int n : {1, 0, 1, 2}) {
        RestoreFromUndo(n);
        QCOMPARE(StateIndex, n);
        compareShown(states[n]);
    }
    // A paint that leaves every pixel as it was writes no picture either.
    CurrentPicture->graphics().setPixel(100, 100, CurrentPicture->image().pixel(100, 100) & 0xFFFFFFu);
    CommitEdit();
    QCOMPARE(StateIndex, 3);
    QCOMPARE(TempoPathsPict.last(), TempoPathsPict[0]);
}

void TestUndoStore::sharedFileOutlivesTheStatesDropped_data()
{
    // States 0 and 1 show the cropped picture (ZarvoPict_0); state 2 paints
    // it (ZarvoPict_2) and states 3 and 4 show that painted picture.
    QTest::addColumn<int>("back");         // the state undone to
    QTest::addColumn<bool>("pictureEdit"); // the new edit paints, or changes the mask
    QTest::addColumn<QStringList>("expected");
    const QStringList masks{"Tamblorin_0", "Tamblorin_1", "Tamblorin_2", "Tamblorin_3", "Tamblorin_4"};
    QTest::newRow("to a state that shares the file, mask edit")
        << 3 << false << masks + QStringList{"ZarvoPict_0", "ZarvoPict_2"};
    QTest::newRow("to a state that shares the file, picture edit")
        << 3 << true << masks + QStringList{"ZarvoPict_0", "ZarvoPict_2", "ZarvoPict_4"};
    QTest::newRow("to the file's first state, mask edit")
        << 2 << false << masks.mid(0, 4) + QStringList{"ZarvoPict_0", "ZarvoPict_2"};
    QTest::newRow("before the file's first state, mask edit")
        << 1 << false << masks.mid(0, 3) + QStringList{"ZarvoPict_0"};
    QTest::newRow("before the file's first state, picture edit")
        << 1 << true << masks.mid(0, 3) + QStringList{"ZarvoPict_0", "ZarvoPict_2"};
}

// A new edit after undos drops the redo tail: its files go unless a state
// kept (or the new one) refers to them, and every state left, the new one
// included, still comes back exactly.
void TestUndoStore::sharedFileOutlivesTheStatesDropped()
{
    QFETCH(int, back);
    QFETCH(bool, pictureEdit);
    QFETCH(QStringList, expected);
    QList<Working> states{Shown()};
    edit(0x111111);
    states << Shown();
    editPicture(0x00FF00);
    states << Shown();
    edit(0x333333);
    states << Shown();
    edit(0x444444);
    states << Shown();
    QCOMPARE(TempoPathsPict[4], TempoPathsPict[2]);

    while (StateIndex > back)
        RestoreFromUndo(StateIndex - 1);
    if (pictureEdit)
        editPicture(0x0000FF);
    else
        edit(0x555555);
    QCOMPARE(StateIndex, back + 1);
    states = states.mid(0, back + 1) << Shown();
    QCOMPARE(files(), expected);
    for (int n = StateIndex; n >= 0; --n) {
        RestoreFromUndo(n);
        compareShown(states[n]);
    }
    for (int n = 1; n < states.size(); ++n) {
        RestoreFromUndo(n);
        compareShown(states[n]);
    }
    QCOMPARE(mw_.enabled(Control::BBRedo), Setting::Off);
}

// The quit and a new picture empty the folder of every snapshot, shared or not.
void TestUndoStore::emptyingRemovesSharedFiles()
{
    edit(0x111111);
    editPicture(0x00FF00);
    edit(0x333333);
    RestoreFromUndo(1);
    QCOMPARE(files().size(), 6);
    Init();
    QCOMPARE(files(), QStringList());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));

    // The next picture starts its own states in the emptied folder.
    fixture::StartEditing(fixture::Noise(512, 9), fixture::MixedMask(512));
    const Working cropped = Shown();
    edit(0x666666);
    QCOMPARE(files(), (QStringList{"Tamblorin_0", "Tamblorin_1", "ZarvoPict_0"}));
    RestoreFromUndo(0);
    compareShown(cropped);
    QVERIFY(messages_.isEmpty());
}

// A state that shares the picture of a mirror's state brings back the
// mirror's band height with that picture.
void TestUndoStore::mirrorHeightsComeBackWithASharedPicture()
{
    const Working cropped = Shown();
    LastMirrorHeight = 128;
    editPicture(0x336699);
    const QImage mirrored = CurrentPicture->image().copy();
    edit(0x222222);
    QCOMPARE(TempoPathsPict[2], TempoPathsPict[1]);
    QCOMPARE(TempoMirrorHeights, (QList<int>{0, 128, 128}));

    RestoreFromUndo(1);
    QCOMPARE(LastMirrorHeight, 128);
    QCOMPARE(CroppedOriginal->image(), mirrored);
    RestoreFromUndo(0);
    QCOMPARE(LastMirrorHeight, 0);
    QCOMPARE(CroppedOriginal->image(), cropped.picture);
    RestoreFromUndo(1);
    RestoreFromUndo(2);
    QCOMPARE(LastMirrorHeight, 128);
    QCOMPARE(CroppedOriginal->image(), mirrored);
    QCOMPARE(CroppedOriginalMask->image(), CurrentMask->image());
}

void TestUndoStore::foreignEntryAtASnapshotsNameIsLeftAlone_data()
{
    QTest::addColumn<QStringList>("foreign"); // folders in the undo folder before the crop
    QTest::addColumn<QStringList>("expected"); // the snapshots after the crop and two edits
    QTest::newRow("a folder of the first mask's name")
        << QStringList{"Tamblorin_0"} << QStringList{"Tamblorin_0-1", "Tamblorin_1", "Tamblorin_2", "ZarvoPict_0"};
    QTest::newRow("a folder of the first picture's name")
        << QStringList{"ZarvoPict_0"} << QStringList{"Tamblorin_0", "Tamblorin_1", "Tamblorin_2", "ZarvoPict_0-1"};
    QTest::newRow("folders of the first two names of a mask")
        << QStringList{"Tamblorin_0", "Tamblorin_0-1"}
        << QStringList{"Tamblorin_0-2", "Tamblorin_1", "Tamblorin_2", "ZarvoPict_0"};
    QTest::newRow("a folder of a later state's name")
        << QStringList{"Tamblorin_2"} << QStringList{"Tamblorin_0", "Tamblorin_1", "Tamblorin_2-1", "ZarvoPict_0"};
}

// Something that is not ours under a snapshot's name (a folder) is left as it
// is: the snapshot takes the next free name, and undo works all along.
void TestUndoStore::foreignEntryAtASnapshotsNameIsLeftAlone()
{
    QFETCH(QStringList, foreign);
    QFETCH(QStringList, expected);
    DelTempoFiles();
    const QDir undo(TempoFolder);
    for (const QString& name : foreign) {
        QVERIFY(undo.mkpath(name));
        fixture::WriteFile(undo.filePath(name + "/theirs.txt"), "their own file");
    }

    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    QList<Working> states{Shown()};
    edit(0x111111);
    states << Shown();
    edit(0x222222);
    states << Shown();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
    QCOMPARE(StateIndex, 2);
    QCOMPARE(files(), expected);
    for (const int n : {1, 0, 1, 2}) {
        RestoreFromUndo(n);
        QCOMPARE(StateIndex, n);
        compareShown(states[n]);
    }

    DelTempoFiles();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(files(), QStringList());
    for (const QString& name : foreign) {
        QFile theirs(undo.filePath(name + "/theirs.txt"));
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), QByteArray("their own file"));
        theirs.close();
        QVERIFY(QDir(undo.filePath(name)).removeRecursively());
    }
}

void TestUndoStore::lostSnapshotIsToldAndSteppedOver_data()
{
    // States 0 (the crop), 1 (a paint: ZarvoPict_1), 2 (a mask edit sharing
    // it), 3 (a paint: ZarvoPict_3) and 4 (a mask edit sharing that).
    QTest::addColumn<int>("shownFirst");   // the state shown when the file goes
    QTest::addColumn<int>("target");       // the state undo or redo asks for
    QTest::addColumn<bool>("pictureFile"); // the target's picture file goes, else its mask
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");     // the file-error message
    QTest::addColumn<bool>("undo");        // the buttons afterwards
    QTest::addColumn<bool>("redo");
    QTest::addColumn<int>("next");         // where the next press the same way leads
    struct Case {
        const char* name;
        int shownFirst, target;
        bool pictureFile;
        const char* file;
        bool undo, redo;
        int next;
    };
    const Case cases[] = {
        {"undo to a picture state, its mask", 4, 3, false, "Tamblorin_3", true, false, 2},
        {"undo to a picture state, its picture, which the state shown shares", 4, 3, true, "ZarvoPict_3",
         true, false, 2},
        {"undo to a mask-only state, its mask", 3, 2, false, "Tamblorin_2", true, true, 1},
        {"undo to a mask-only state, the picture it shares", 3, 2, true, "ZarvoPict_1", true, true, 0},
        {"redo to a picture state, its picture", 0, 1, true, "ZarvoPict_1", false, true, 3},
        {"redo to a mask-only state, its mask", 1, 2, false, "Tamblorin_2", true, true, 3},
        // The state shown writes its own picture file again: the state after,
        // which shares it, comes back with it.
        {"redo to a mask-only state, the picture of the state shown", 1, 2, true, "ZarvoPict_1", true, true, 2},
    };
    for (const Case& c : cases)
        for (const Tampering& t : kTamperings)
            QTest::addRow("%s: %s", c.name, t.kind)
                << c.shownFirst << c.target << c.pictureFile << QString(t.kind)
                << QStringLiteral("%1: %2").arg(c.file).arg(t.code) << c.undo << c.redo << c.next;
}

// A snapshot lost behind the program's back: the restore says which file it
// could not read, changes nothing shown, and the buttons then say what can
// still be reached. The next press steps over the lost states, the state
// shown stays restorable, and so do the edits made after.
void TestUndoStore::lostSnapshotIsToldAndSteppedOver()
{
    QFETCH(int, shownFirst);
    QFETCH(int, target);
    QFETCH(bool, pictureFile);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    QFETCH(int, next);
    QList<Working> states{Shown()};
    editPicture(0x00FF00);
    states << Shown();
    edit(0x222222);
    states << Shown();
    editPicture(0x0000FF);
    states << Shown();
    edit(0x444444);
    states << Shown();
    QCOMPARE(TempoPathsPict[2], TempoPathsPict[1]);
    QCOMPARE(TempoPathsPict[4], TempoPathsPict[3]);
    while (StateIndex > shownFirst)
        RestoreFromUndo(StateIndex - 1);
    App().SomeThingHasChanged = true;
    Tamper(pictureFile ? TempoPathsPict[target] : TempoPathsMask[target], kind, temp_.path());

    const PictureRef picture = CurrentPicture, mask = CurrentMask, result = ResultPicture;
    const int cls = mw_.clsCount;
    RestoreFromUndo(target);
    QCOMPARE(fileErrors_, QStringList{told});
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
    QCOMPARE(StateIndex, shownFirst);
    QCOMPARE(CurrentPicture, picture);
    QCOMPARE(CurrentMask, mask);
    QCOMPARE(ResultPicture, result);
    compareShown(states[shownFirst]);
    QCOMPARE(mw_.clsCount, cls);
    QVERIFY(App().SomeThingHasChanged);
    compareButtons(undo, redo);

    // The next press the same way, then back: the lost state is stepped over
    // both ways, without a word more.
    const int step = target < shownFirst ? -1 : 1;
    RestoreFromUndo(StateIndex + step);
    QCOMPARE(StateIndex, next);
    compareShown(states[next]);
    RestoreFromUndo(StateIndex - step);
    QCOMPARE(StateIndex, shownFirst);
    compareShown(states[shownFirst]);
    QCOMPARE(fileErrors_.size(), 1);

    // An edit after it undoes back to the state shown, exactly.
    edit(0x555555);
    QCOMPARE(StateIndex, shownFirst + 1);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, shownFirst);
    compareShown(states[shownFirst]);
    QCOMPARE(fileErrors_.size(), 1);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
}

// The crop and two edits of the mask share the crop's picture file; when it
// goes, no state before the one shown can come back, and undo says so once.
// The state shown writes its picture again, so what is done next undoes to it.
void TestUndoStore::lostPictureOfEveryStateLeavesTheStateShown()
{
    edit(0x111111);
    edit(0x222222);
    const Working shown = Shown();
    QCOMPARE(TempoPathsPict, QList<QString>(3, TempoPathsPict[0]));
    QVERIFY(QFile::remove(TempoPathsPict[0]));

    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(fileErrors_, QStringList{"ZarvoPict_0: 101"});
    QCOMPARE(StateIndex, 2);
    compareShown(shown);
    compareButtons(false, false);
    QCOMPARE(files(), (QStringList{"Tamblorin_0", "Tamblorin_1", "Tamblorin_2", "ZarvoPict_2"}));
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 2);
    QCOMPARE(fileErrors_.size(), 1);

    edit(0x333333);
    QCOMPARE(TempoPathsPict[3], TempoPathsPict[2]);
    compareButtons(true, false);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 2);
    compareShown(shown);
    compareButtons(false, true);
    QCOMPARE(fileErrors_.size(), 1);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
}

void TestUndoStore::sharedPictureReplacedIsWrittenAgain_data()
{
    QTest::addColumn<QString>("kind");
    // A file damaged in place, its size and time kept, is still the file
    // written: only reading it tells.
    for (const Tampering& t : kTamperings)
        if (t.code == FileError::FileNotFound)
            QTest::newRow(t.kind) << QString(t.kind);
    QTest::newRow("a copy of it") << "a copy";
}

// The picture file that the state shown shares with the states before is
// referred to again only while it is the very file written: anything else at
// its name (a link, even to the same picture) makes the next edit write the
// picture of the state shown again, so that the edit undoes back to it. The
// states before it have lost their picture.
void TestUndoStore::sharedPictureReplacedIsWrittenAgain()
{
    QFETCH(QString, kind);
    edit(0x111111);
    const QString shared = TempoPathsPict[1];
    if (kind == "a copy") {
        const QString copy = temp_.filePath("copy");
        QFile::remove(copy);
        QVERIFY(QFile::copy(shared, copy));
        QVERIFY(QFile::remove(shared));
        QVERIFY(QFile::rename(copy, shared));
    } else {
        Tamper(shared, kind, temp_.path());
    }
    const Working first = Shown();
    edit(0x222222);
    const Working second = Shown();
    QCOMPARE(QFileInfo(TempoPathsPict[1]).fileName(), QStringLiteral("ZarvoPict_1"));
    QCOMPARE(TempoPathsPict[2], TempoPathsPict[1]);
    QCOMPARE(TempoPathsPict[0], shared);
    compareButtons(true, false);
    edit(0x333333);
    QCOMPARE(TempoPathsPict[3], TempoPathsPict[1]);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 2);
    compareShown(second);
    QVERIFY(fileErrors_.isEmpty());
    // State 0 still refers to what is there now, which is not its file: the
    // step that makes it the next one back says so, and offers no undo.
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 1);
    compareShown(first);
    QCOMPARE(fileErrors_, QStringList{"ZarvoPict_0: 101"});
    compareButtons(false, true);
    RestoreFromUndo(StateIndex - 1);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(fileErrors_.size(), 1);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
}

// The state shown loses a file while nothing asks for it: stepping away from
// it writes the file again first, so that the step back finds it.
void TestUndoStore::stateLeftWritesItsLostFilesFirst_data()
{
    QTest::addColumn<bool>("pictureFile");
    QTest::addColumn<QString>("kind");
    for (const bool pictureFile : {false, true})
        for (const Tampering& t : kTamperings)
            if (t.code == FileError::FileNotFound)
                QTest::addRow("%s: %s", pictureFile ? "its picture" : "its mask", t.kind)
                    << pictureFile << QString(t.kind);
}

void TestUndoStore::stateLeftWritesItsLostFilesFirst()
{
    QFETCH(bool, pictureFile);
    QFETCH(QString, kind);
    editPicture(0x00FF00);
    const Working painted = Shown();
    Tamper(pictureFile ? TempoPathsPict[1] : TempoPathsMask[1], kind, temp_.path());
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 0);
    compareButtons(false, true);
    RestoreFromUndo(1);
    QCOMPARE(StateIndex, 1);
    compareShown(painted);
    QVERIFY(fileErrors_.isEmpty());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
}

// The undo folder replaced by a link to a folder of the user's after some
// undos: the next edit drops the undone states, but the user's files of their
// names stay.
void TestUndoStore::droppedStatesNeverGoThroughAFolderReplaced()
{
    editPicture(0x00FF00);
    edit(0x222222);
    RestoreFromUndo(0);
    const QString undo = TempoFolder;
    QVERIFY(QDir(undo).removeRecursively());
    const QString users = temp_.filePath("users");
    QVERIFY(QDir().mkpath(users));
    const QStringList theirs{"Tamblorin_1", "Tamblorin_2", "ZarvoPict_1"};
    for (const QString& name : theirs)
        fixture::WriteFile(users + "/" + name, "the user's own file");
    QVERIFY(QFile::link(users, undo));

    edit(0x333333);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
    QCOMPARE(StateIndex, 1);
    QVERIFY(TempoFolder != undo);
    QCOMPARE(QDir(users).entryList(QDir::Files, QDir::Name), theirs);
    QVERIFY(QFile::remove(undo));
}

QTEST_GUILESS_MAIN(TestUndoStore)
#include "tst_undostore.moc"
