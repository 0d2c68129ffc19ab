// Undo states as snapshot pairs, and undo and redo through them.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include "app/base/AppShared.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace OpenSaveSharePict;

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

private:
    void edit(QRgb maskColour);
    QTemporaryDir temp_;
    FakeMainWindow mw_;
    QStringList messages_;
};

void TestUndoStore::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    StartUp(&mw_);
    fixture::RecordMessages(messages_);
}

void TestUndoStore::init()
{
    DelTempoFiles();
    messages_.clear();
    fixture::StartEditing(fixture::Noise(512), fixture::MixedMask(512));
}

// A committed edit of the mask, as the main window's handlers make it.
void TestUndoStore::edit(QRgb maskColour)
{
    platform::Graphics g = CurrentMask->graphics();
    g.setForeColor(maskColour);
    g.fillRect(0, 0, 40, 40);
    CommitEdit();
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
    // A folder named as the next picture snapshot: the mask is written, the picture is not.
    QVERIFY(QDir(TempoFolder).mkdir("ZarvoPict_2"));
    App().SomeThingHasChanged = true;
    StoreForUndo();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().endsWith("\n(ZarvoPict_2)"));
    QCOMPARE(StateIndex, 1);
    QCOMPARE(TempoPathsMask.size(), 2);
    QCOMPARE(TempoPathsPict.size(), 2);
    QCOMPARE(TempoPathsStates.size(), 2);
    QVERIFY(QDir(TempoFolder).rmdir("ZarvoPict_2"));

    // The mask snapshot fails: the lists are untouched.
    QVERIFY(QFile::remove(QDir(TempoFolder).filePath("Tamblorin_2")));
    QVERIFY(QDir(TempoFolder).mkdir("Tamblorin_2"));
    StoreForUndo();
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_.last().endsWith("\n(Tamblorin_2)"));
    QCOMPARE(StateIndex, 1);
    QCOMPARE(TempoPathsMask.size(), 2);
    QVERIFY(QDir(TempoFolder).rmdir("Tamblorin_2"));
    StoreForUndo();
    QCOMPARE(StateIndex, 2);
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
    QVERIFY(QFile::remove(QDir(TempoFolder).filePath("ZarvoPict_2")));
    QVERIFY(QDir(TempoFolder).mkdir("ZarvoPict_2"));
    edit(0x404040);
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
    QVERIFY(QDir(TempoFolder).rmdir("ZarvoPict_2"));
}

QTEST_GUILESS_MAIN(TestUndoStore)
#include "tst_undostore.moc"
