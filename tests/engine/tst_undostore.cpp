// Undo states as snapshot pairs, and undo and redo through them.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"

#include "appstate/AppShared.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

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
    void storeReplacesWhatTakesASnapshotsName_data();
    void storeReplacesWhatTakesASnapshotsName();
    void snapshotThatIsNoPictureChangesNothing_data();
    void snapshotThatIsNoPictureChangesNothing();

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
        QVERIFY(other.save(snapshot, "bmp"));
    } else {
        // A BMP header of 30000 x 30000 pixels at 24 bits, and no pixels.
        QByteArray header(54, '\0');
        auto put = [&header](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                header[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        header[0] = 'B';
        header[1] = 'M';
        put(2, 54u + 30000u * 30000u * 3u, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 30000, 4);
        put(22, 30000, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        QFile file(snapshot);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header);
        file.close();
    }
    const PictureRef mask = CurrentMask, picture = CurrentPicture;
    RestoreFromUndo(0);
    QCOMPARE(StateIndex, 1);
    QCOMPARE(CurrentMask, mask);
    QCOMPARE(CurrentPicture, picture);
}

QTEST_GUILESS_MAIN(TestUndoStore)
#include "tst_undostore.moc"
