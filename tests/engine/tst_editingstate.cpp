// The state at start-up, the reset and the undo folder.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include "appstate/AppShared.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>
#include <sys/stat.h>

using namespace OpenSaveSharePict;

// The cases run in declaration order in one process and share the global editing state, so the
// order is part of the test. A case that changes something Init does not reset puts it back by
// hand before it ends.
class TestEditingState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpValues();
    void canvasShrinksOnSmallScreens();
    void initResetsToolsAndBackgroundButKeepsTheRest();
    void initTwiceEqualsOnce();
    void initAfterPickRecomputesRangeAndHidesSwatches();
    void initDeletesSnapshotsKeepsPathLists();
    void undoFolderIsPrivate();
    void untrustedUndoFolderIsReplaced_data();
    void untrustedUndoFolderIsReplaced();
    void undoFolderOfAnotherRunningProgramIsLeftAlone();
    void delTempoFilesOnEmptyOrMissingFolderIsSilent();
    void delTempoFilesReportsFailure();

private:
    // Holds the undo folder for most cases; the two that need another temporary folder switch back
    // to this one before they end.
    QTemporaryDir temp_;
    FakeMainWindow mw_;
    QStringList messages_;
};

// The temporary folder is redirected before the first StartUp, so that the undo folder is created
// under temp_ and not in the user's real temporary folder.
void TestEditingState::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    fixture::RecordMessages(messages_);
}

// Must run first: it sees the process's initial values.
void TestEditingState::startUpValues()
{
    // One sum covers six bounds: a total of 0 means that each is 0 as long as none is negative.
    QCOMPARE(RedMin + RedMax + GreenMin + GreenMax + BlueMin + BlueMax, 0);
    QCOMPARE(StateIndex, 0);
    QVERIFY(gSoft);
    // Everything above is the state before StartUp, everything below the state it leaves. The
    // window given here is the one later Init calls act on.
    StartUp(&mw_);
    QCOMPARE(CanvasSize, 512);
    QCOMPARE(PictureInMemory, false);
    QCOMPARE(ModeEraser, 1);
    QCOMPARE(ModeShape, 0);
    QCOMPARE(ToolSizeX, 20);
    QCOMPARE(ToolSizeY, 20);
    QCOMPARE(Tolerance, 5);
    QCOMPARE(StateIndex, 0);
    QCOMPARE(MirrorHeight, 128);
    QCOMPARE(MaskType, 1);
    QCOMPARE(MaskSmoothing, 1);
    QCOMPARE(Aperture, 95);
    QCOMPARE(CurrentRadius, 50);
    QVERIFY(gSoft);
    QCOMPARE(RedMin + RedMax + GreenMin + GreenMax + BlueMin + BlueMax, 0);
    QCOMPARE(SubstitutionColorDefined, true);
    QCOMPARE(ColorToChangeDefined, false);
    QCOMPARE(TempoFolder, QDir(temp_.path()).filePath("Pellandrie"));
    QCOMPARE(mw_.labelSizeX, QStringLiteral("Dx=20 pixels"));
    QCOMPARE(mw_.visible(Control::BBPicker), Setting::Off);
}

// On a 600 pixel screen the canvas is 600 - 138 = 462; on the default fake window it stays at 512.
void TestEditingState::canvasShrinksOnSmallScreens()
{
    FakeMainWindow small(600);
    StartUp(&small);
    QCOMPARE(CanvasSize, 600 - 138);
    // The second StartUp makes mw_ the current window again; without it, later cases would act on
    // the local window after its destruction.
    StartUp(&mw_);
    QCOMPARE(CanvasSize, 512);
}

// Each value is first set away from its default, so that a check can pass only if Init resets it,
// or leaves it alone where that is expected.
void TestEditingState::initResetsToolsAndBackgroundButKeepsTheRest()
{
    mw_.BgkTransparentOn = false;
    mw_.BgkColor = 0x123456;
    ModeEraser = 2;
    ModeShape = 2;
    ToolSizeX = 7;
    WorkOn = true;
    PickerOn = true;
    ModeCropping = true;
    MirrorHeight = 60;
    Tolerance = 40;
    // Cleared just before Init, because the recorded calls are later compared as an exact list,
    // order included.
    mw_.calls.clear();
    mw_.labelColor = "255,0,0";
    Init();
    QVERIFY(mw_.BgkTransparentOn);
    QCOMPARE(mw_.BgkColor, QRgb(0));
    QCOMPARE(ModeEraser, 1);
    QCOMPARE(ModeShape, 0);
    QCOMPARE(ToolSizeX, 20);
    QCOMPARE(WorkOn, false);
    QCOMPARE(Tolerance, 5);
    QCOMPARE(mw_.labelColor, QString());
    QCOMPARE(mw_.labelTolerance, RiravMask::StrTolerance);
    QCOMPARE(mw_.calls, (QStringList{"PickerOffSteps", "SetBGKColor", "SetBBWork", "SetToolMode",
                                     "SetBBShape"}));
    // The picker ends; the crop phase stays in force, as do the effects.
    QCOMPARE(PickerOn, false);
    QCOMPARE(ModeCropping, true);
    QCOMPARE(MirrorHeight, 60);
    QCOMPARE(mw_.visible(Control::BBGetCrop), Setting::On);
    // Init leaves the crop mode and the mirror height as they are, so they are put back here for
    // the following cases.
    ModeCropping = false;
    PickerOn = false;
    MirrorHeight = 128;
}

void TestEditingState::initTwiceEqualsOnce()
{
    Init();
    const auto controls = ComputeControlStates().rows;
    // The tuple holds copies, so the second Init cannot change what it is compared with.
    const auto snapshot = std::tuple(ModeEraser, ModeShape, ToolSizeX, ToolSizeY, Tolerance, StateIndex,
                                     PictureInMemory, SubstitutionColorDefined, ColorToChangeDefined,
                                     TempoFolder, mw_.labelSizeX, mw_.BgkTransparentOn);
    Init();
    QCOMPARE(ComputeControlStates().rows, controls);
    QVERIFY(snapshot == std::tuple(ModeEraser, ModeShape, ToolSizeX, ToolSizeY, Tolerance, StateIndex,
                                   PictureInMemory, SubstitutionColorDefined, ColorToChangeDefined,
                                   TempoFolder, mw_.labelSizeX, mw_.BgkTransparentOn));
}

// The range is first widened with tolerance 50. Init returns the tolerance to 5, and the narrower
// range then shows that the bounds were computed again from the picked colour: 100 - 12 = 88 and
// 100 + 12 = 112.
void TestEditingState::initAfterPickRecomputesRangeAndHidesSwatches()
{
    mw_.SetRPickerColor(qRgb(100, 100, 100));
    ColorsToMaskInited = true;
    Tolerance = 50;
    SetTolerance();
    mw_.clearControls();
    Init();
    QCOMPARE(RedMin, 88); // tolerance 5: half-width 12
    QCOMPARE(RedMax, 112);
    // qRgb sets the alpha byte to 255; the mask drops it, since the swatch colour is stored
    // without alpha.
    QCOMPARE(mw_.rPickerMin, qRgb(88, 88, 88) & 0xFFFFFF);
    QVERIFY(ColorsToMaskInited);
    QCOMPARE(mw_.visible(Control::RPickerMin), Setting::Off);
    QCOMPARE(mw_.visible(Control::RPickerMax), Setting::Off);
    // Init keeps this flag, as checked above, so it is cleared by hand.
    ColorsToMaskInited = false;
}

// Init empties the undo folder but not the bookkeeping: the index stays at 1 and both mask paths
// stay listed, although no file is left in the folder. Undo and redo are therefore switched off.
void TestEditingState::initDeletesSnapshotsKeepsPathLists()
{
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    App().SomeThingHasChanged = true;
    StoreForUndo();
    // Kept to check that the same picture is still current after Init, even though PictureInMemory
    // becomes false.
    const PictureRef picture = CurrentPicture;
    // Two masks and the one picture both states show.
    QCOMPARE(QDir(TempoFolder).entryList(QDir::Files).size(), 3);
    Init();
    QVERIFY(QDir(TempoFolder).entryList(QDir::Files).isEmpty());
    QCOMPARE(StateIndex, 1);
    QCOMPARE(TempoPathsMask.size(), 2);
    QCOMPARE(CurrentPicture, picture);
    QCOMPARE(PictureInMemory, false);
    QCOMPARE(mw_.visible(Control::BBUndo), Setting::Off);
    QCOMPARE(mw_.visible(Control::BBRedo), Setting::Off);
}

void TestEditingState::undoFolderIsPrivate()
{
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the directory check below.
    QCOMPARE(::lstat(QFile::encodeName(TempoFolder).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    // The mask removes the file type bits; what remains must give access to the owner alone.
    QCOMPARE(info.st_mode & 0777, 0700u);
}

// Two things that may already occupy the expected path without being a real folder.
void TestEditingState::untrustedUndoFolderIsReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a folder") << "link";
    QTest::newRow("a file") << "file";
}

// With the usual path taken, CreateTempoFolder must choose another name and make a real folder
// there.
void TestEditingState::untrustedUndoFolderIsReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir other;
    fixture::UseOwnTempFolder(other);
    const QString shared = QDir(other.path()).filePath("Pellandrie");
    const QString elsewhere = QDir(other.path()).filePath("elsewhere");
    if (kind == "link") {
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(QFile::link(elsewhere, shared));
    } else {
        QFile file(shared);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    CreateTempoFolder();
    QVERIFY(!TempoFolder.isEmpty());
    QVERIFY(TempoFolder != shared);
    QVERIFY(QFileInfo(TempoFolder).isDir());
    QVERIFY(!QFileInfo(TempoFolder).isSymLink());
    // Snapshots go to the private folder, never through the link.
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    // value(0) gives an empty string for an empty list, so a missing snapshot fails the check
    // instead of reading out of range.
    QVERIFY(TempoPathsMask.value(0).startsWith(TempoFolder));
    if (kind == "link")
        QVERIFY(QDir(elsewhere).isEmpty());
    // Done before other goes out of scope and deletes its folder, so that TempoFolder does not
    // point to a removed place.
    fixture::UseOwnTempFolder(temp_);
    CreateTempoFolder();
}

// A second copy of the program, started while the first still edits, must
// neither empty the first one's snapshots nor write over them.
void TestEditingState::undoFolderOfAnotherRunningProgramIsLeftAlone()
{
    QTemporaryDir other;
    fixture::UseOwnTempFolder(other);
    const QString shared = QDir(other.path()).filePath("Pellandrie");
    QVERIFY(QDir().mkdir(shared));
    // The same owner-only mode as undoFolderIsPrivate expects, which leaves the lock as the reason
    // to avoid this folder.
    QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile theirs(QDir(shared).filePath("Tamblorin_3"));
    QVERIFY(theirs.open(QIODevice::WriteOnly));
    theirs.write("their snapshot");
    theirs.close();
    // The lock file lies beside the folder, not in it, so it does not appear in the listing
    // checked below.
    QLockFile running(shared + ".lock");
    QVERIFY(running.tryLock(0));

    Init();
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
    QVERIFY(TempoFolder != shared);
    QVERIFY(TempoPathsMask.value(0).startsWith(TempoFolder));
    QCOMPARE(QDir(shared).entryList(QDir::Files), QStringList({"Tamblorin_3"}));
    QVERIFY(theirs.open(QIODevice::ReadOnly));
    QCOMPARE(theirs.readAll(), QByteArray("their snapshot"));
    theirs.close();

    // Once the other program has quit, the next start takes the folder again.
    running.unlock();
    fixture::UseOwnTempFolder(other);
    Init();
    // The folder is taken over and Init empties it, so the other program's leftover snapshot goes
    // too.
    QCOMPARE(TempoFolder, shared);
    QVERIFY(QDir(shared).isEmpty());
    fixture::UseOwnTempFolder(temp_);
    CreateTempoFolder();
}

// Covers an empty folder, a folder that no longer exists and an empty path. None of them may
// produce a message.
void TestEditingState::delTempoFilesOnEmptyOrMissingFolderIsSilent()
{
    messages_.clear();
    DelTempoFiles();
    QVERIFY(QDir(TempoFolder).removeRecursively());
    DelTempoFiles();
    const QString saved = TempoFolder;
    TempoFolder.clear();
    DelTempoFiles();
    TempoFolder = saved;
    QVERIFY(messages_.isEmpty());
    // The folder was removed above, and the next cases need it.
    CreateTempoFolder();
    QVERIFY(QFileInfo(TempoFolder).isDir());
}

// Deleting a file needs write permission on its folder, so mode 0500 makes the deletion fail while
// the folder can still be listed.
void TestEditingState::delTempoFilesReportsFailure()
{
    if (::geteuid() == 0)
        QSKIP("the super-user can delete from a read-only folder");
    CreateTempoFolder();
    QFile file(QDir(TempoFolder).filePath("Tamblorin_0"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ::chmod(QFile::encodeName(TempoFolder).constData(), 0500);
    messages_.clear();
    DelTempoFiles();
    ::chmod(QFile::encodeName(TempoFolder).constData(), 0700);
    // Compared only after the mode is restored: a failed comparison leaves the function at once
    // and would otherwise leave a read-only folder behind.
    QCOMPARE(messages_, QStringList{"Error deleting temporary files in directory " + TempoFolder
                                    + ". Error code: 1"});
    DelTempoFiles();
}

// No GUI application is created; FakeMainWindow takes the place of the real window.
QTEST_GUILESS_MAIN(TestEditingState)
#include "tst_editingstate.moc"
