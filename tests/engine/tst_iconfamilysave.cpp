// The icon-family save: 14 PNG files and 28 JPEG files, the overwrite
// question, and what a failure leaves.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"

#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <sys/mount.h>
#include <utility>

using namespace OpenSaveSharePict;

namespace {

// The order matters as much as the sizes: both name lists below walk it, and the tests compare
// questions, kept files and partial saves by position in it. Fourteen sizes give 14 PNG names and,
// with a mask beside each picture, 28 JPEG names, so a complete family is 42 files.
const QList<int> kSizes = {512, 256, 128, 114, 96, 72, 64, 58, 57, 50, 48, 32, 29, 16};

// Builds the PNG names in writing order. Seven sizes have a name of their own; the others take the
// plain pattern, so with "photo" 57 gives photo.png and 256 gives photo_256x256.png.
QStringList PngNames(const QString& b)
{
    QStringList names;
    for (int n : kSizes) {
        switch (n) {
        case 114: names << b + "@2x.png"; break;
        case 72: names << b + "-72.png"; break;
        case 58: names << b + "-Small@2x.png"; break;
        case 57: names << b + ".png"; break;
        case 50: names << b + "-Small-50.png"; break;
        case 29: names << b + "-Small.png"; break;
        // One arg(n) fills both places marked %2, which is how the size appears twice.
        default: names << QStringLiteral("%1_%2x%2.png").arg(b).arg(n);
        }
    }
    return names;
}

// These names do not depend on the base name: two saves into one folder under different base names
// still meet in the JPEG files. Each size gives the picture first and its mask next, so size
// number i (from 0) sits at positions 2i and 2i + 1.
QStringList JpegNames()
{
    QStringList names;
    for (int n : kSizes)
        names << QStringLiteral("Icon%1.jpg").arg(n) << QStringLiteral("Icon%1Mask.jpg").arg(n);
    return names;
}

// Every file of a complete save, in the order in which it is written.
QStringList AllNames(const QString& b) { return PngNames(b) + JpegNames(); }

// The count message as the program words it, in French even where the overwrite question is in
// English. It is compared character for character, so its spelling has to stay exactly as it is.
QString CountMessage(int n, const QString& folder)
{
    return QString::number(n) + QStringLiteral(" icones ont été sauvegarées dans le dossier:\n") + folder
           + QLatin1Char('.');
}

// Transparent on the left half, opaque on the right.
QImage HalfMask()
{
    QImage mask(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            mask.setPixel(x, y, x < 256 ? 0xFFFFFFFFu : 0xFF000000u);
    return mask;
}

using Answer = FakeDocumentServices::OverWriteAnswer;

} // namespace

// Each test scripts the dialogs' answers in doc_, calls SaveIncones(), then looks at four things:
// the files in the folder, the messages recorded, the SomeThingHasChanged flag and StateIndex. A
// successful save clears the flag and moves StateIndex on by one; a failed or cancelled one leaves
// both alone.
class TestIconFamilySave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyFolderGetsTheWholeFamily();
    void pngCarriesTheMaskAsAlpha();
    void pngIsCompressed();
    void baseNames_data();
    void baseNames();
    void overwriteTable_data();
    void overwriteTable();
    void cancelledDialogsChangeNothing();
    void failedWrites_data();
    void failedWrites();
    void noWorkingPicture();
    void baseNameTable_data();
    void baseNameTable();
    void folderStates_data();
    void folderStates();
    void fullDisk();

    void cleanup();

private:
    QString freshFolder();
    bool Mount(const QString& path, unsigned long flags, const char* options);
    // Folders with a tmpfs over them at the moment; Mount() adds to it and cleanup() empties it.
    QStringList mounted_;
    // out_ holds one folder per test, made by freshFolder(). It is shared by the whole run, so
    // files from earlier tests may lie beside the current folder.
    QTemporaryDir temp_, out_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
    QStringList messages_;
    int folders_ = 0;
};

// The language is set before any save because the tests compare whole message texts, and those
// they expect belong to language 0.
void TestIconFamilySave::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    StartUp(&mw_);
    SetDocumentServices(&doc_);
    fixture::RecordMessages(messages_);
}

// Qt Test runs this before every test function and again before every data row, so each row starts
// with a new empty folder, a noise picture and no recorded messages.
void TestIconFamilySave::init()
{
    DelTempoFiles();
    fixture::StartEditing(fixture::Noise(512), HalfMask());
    // Set by hand so that a test can tell a save that clears the flag from one that leaves it.
    App().SomeThingHasChanged = true;
    PictFileShortName = QStringLiteral("photo");
    doc_.reset();
    // Assigned after reset(), so that the answer holds whatever reset() puts there. Tests that
    // cancel the folder dialog clear it again.
    doc_.folderAnswer = freshFolder();
    messages_.clear();
}

// Qt Test also calls this after a failed or skipped test, so a mount does not outlive its test.
// The list is emptied as it is read, and no folder is unmounted twice.
void TestIconFamilySave::cleanup()
{
    for (const QString& path : std::exchange(mounted_, {}))
        ::umount(QFile::encodeName(path).constData());
}

// A tmpfs over the folder, removed after the test; false when refused.
bool TestIconFamilySave::Mount(const QString& path, unsigned long flags, const char* options)
{
    if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", flags, options) != 0)
        return false;
    // Noted only once the mount has succeeded, so cleanup() does not try to unmount a folder that
    // was refused.
    mounted_ << path;
    return true;
}

// The counter is never reset, so no two tests share a folder. The path is absolute because the
// messages are expected to quote it in full.
QString TestIconFamilySave::freshFolder()
{
    const QString path = out_.filePath(QStringLiteral("family%1").arg(++folders_));
    QDir().mkpath(path);
    return QFileInfo(path).absoluteFilePath();
}

// Saves twice into the same folder: first with nothing in the way, so no question may be asked,
// then over the 42 files just written, so each must be asked about once.
void TestIconFamilySave::emptyFolderGetsTheWholeFamily()
{
    const int state = StateIndex;
    QVERIFY(SaveIncones());
    QCOMPARE(doc_.proposedName, QStringLiteral("photo"));
    QCOMPARE(GenericName, QStringLiteral("photo"));
    QDir folder(doc_.folderAnswer);
    QStringList expected = AllNames(QStringLiteral("photo"));
    QCOMPARE(expected.size(), 42);
    QStringList written = folder.entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted the same way, so this compares the set of names only. The writing
    // order is checked further down, through the order of the questions.
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);
    QCOMPARE(messages_, QStringList{CountMessage(42, doc_.folderAnswer)});
    QCOMPARE(NbrSauvegardes, 42);
    QVERIFY(!App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state + 1);
    QCOMPARE(TempoPathsStates.last(), false);
    QVERIFY(doc_.questions.isEmpty());
    // photo.png is the 57-pixel icon. Other users must be able to read it, which a file left with
    // owner-only rights would not allow.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("photo.png"))).permissions() & QFileDevice::ReadOther);

    // The same save again asks about every file, in the order of writing.
    for (int i = 0; i < 42; ++i)
        doc_.overwriteAnswers << Answer{true, false};
    QVERIFY(SaveIncones());
    QStringList questions;
    for (const QString& name : AllNames(QStringLiteral("photo")))
        questions << QStringLiteral("The file ") + name
                         + QStringLiteral(" already exist.\nDo you want to overwrite it ?");
    QCOMPARE(doc_.questions, questions);
    QCOMPARE(doc_.stopAskingShown, QList<bool>(42, false));
}

void TestIconFamilySave::pngCarriesTheMaskAsAlpha()
{
    QVERIFY(SaveIncones());
    const QString path = QDir(doc_.folderAnswer).filePath(QStringLiteral("photo.png"));
    QImageReader reader(path, "png");
    const QImage icon = reader.read();
    QCOMPARE(icon.size(), QSize(57, 57));
    QVERIFY(icon.hasAlphaChannel());
    QVERIFY(!icon.colorSpace().isValid());
    // The mask changes at column 256 of 512, which falls at 28.5 in a 57-pixel icon. Columns 26 to
    // 30 are left out because scaling may blend the two halves there; 0 to 25 must be fully
    // transparent and 31 to 56 fully opaque.
    for (int y = 0; y < 57; ++y) {
        for (int x = 0; x < 26; ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
        for (int x = 31; x < 57; ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // iCCP is the PNG chunk that holds a colour profile. The raw bytes are searched as well, so
    // the result does not rest on what the image reader reports.
    QVERIFY(!file.readAll().contains("iCCP"));

    // The largest PNG keeps the picture's colours where it is opaque.
    const QImage large(QDir(doc_.folderAnswer).filePath(QStringLiteral("photo_512x512.png")), "png");
    // Column 300 lies in the opaque half, and at 512 pixels nothing is scaled, so the colour must
    // match exactly.
    QCOMPARE(large.pixel(300, 40) & 0xFFFFFFu, CurrentPicture->image().pixel(300, 40) & 0xFFFFFFu);
    QCOMPARE(qAlpha(large.pixel(300, 40)), 255);

    // JPEG pairs: the picture, and the mask as an opaque picture.
    const QImage jpeg(QDir(doc_.folderAnswer).filePath(QStringLiteral("Icon16.jpg")), "jpeg");
    const QImage maskJpeg(QDir(doc_.folderAnswer).filePath(QStringLiteral("Icon16Mask.jpg")), "jpeg");
    QCOMPARE(jpeg.size(), QSize(16, 16));
    QVERIFY(!maskJpeg.hasAlphaChannel());
    // JPEG is lossy, so the mask is checked against limits and well away from its edge, which
    // falls at column 8 of 16: column 2 must be nearly white (transparent), column 13 nearly black
    // (opaque).
    QVERIFY(qGray(maskJpeg.pixel(2, 8)) > 230);
    QVERIFY(qGray(maskJpeg.pixel(13, 8)) < 25);
}

// A plain picture makes small icons: the rows are deflated, not stored
// (stored, the 512-pixel icon would take a megabyte).
void TestIconFamilySave::pngIsCompressed()
{
    // One flat colour is needed here: the noise picture from init() hardly compresses, so its size
    // would say little.
    QImage plain(512, 512, QImage::Format_RGB32);
    plain.fill(0xFF3080C0u);
    fixture::StartEditing(plain, HalfMask());
    QVERIFY(SaveIncones());
    const QFileInfo large(QDir(doc_.folderAnswer).filePath(QStringLiteral("photo_512x512.png")));
    QVERIFY(large.size() > 0);
    // Stored as they are, the pixels would take 512 x 512 x 4 = 1,048,576 bytes; the limit is
    // 32,768, one thirty-second of that.
    QVERIFY2(large.size() < 32 * 1024, qPrintable(QString::number(large.size())));
    QCOMPARE(QImage(large.filePath(), "png").pixel(400, 100), 0xFF3080C0u);
}

void TestIconFamilySave::baseNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("base");
    QTest::newRow("empty: the picture's name") << QString() << QStringLiteral("photo");
    QTest::newRow("blanks kept") << QStringLiteral("My Icon") << QStringLiteral("My Icon");
    // The part after the dot is not taken for an extension: the 57-pixel icon must be a.b.png, not
    // a.png.
    QTest::newRow("dots kept") << QStringLiteral("a.b") << QStringLiteral("a.b");
}

void TestIconFamilySave::baseNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, base);
    // With this off, the name dialog answers with typedName instead of the name proposed to it.
    doc_.keepProposedName = false;
    doc_.typedName = typed;
    QVERIFY(SaveIncones());
    QCOMPARE(GenericName, base);
    const QDir folder(doc_.folderAnswer);
    QVERIFY(folder.exists(base + QStringLiteral(".png")));
    QVERIFY(folder.exists(base + QStringLiteral("_16x16.png")));
    QCOMPARE(folder.entryList(QDir::Files).size(), 42);
}

// The PNG and JPEG series each keep their own "stop asking" answer, so a row needs a separate
// answer for each series. The count covers files written, not files kept.
void TestIconFamilySave::overwriteTable_data()
{
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("kept");   // files left as they were

    const Answer yes{true, false}, yesStop{true, true}, no{false, false}, noStop{false, true};
    QTest::newRow("Yes: ask again") << QList<Answer>(42, yes) << 42 << 42 << QStringList();
    QTest::newRow("Yes, stop asking: the rest replaced; the JPEG series asks again")
        << QList<Answer>{yesStop, yesStop} << 2 << 42 << QStringList();
    QTest::newRow("No: only this file kept, every time") << QList<Answer>(42, no) << 42 << 0
                                                           << AllNames(QStringLiteral("photo"));
    // The first answer settles all 14 PNG files and the second all 28 JPEG files: two questions,
    // 28 files written.
    QTest::newRow("No, stop asking at the first PNG: no PNG; the JPEG series still asks")
        << QList<Answer>{noStop, yesStop} << 2 << 28 << PngNames(QStringLiteral("photo"));
    // One answer covers the PNG files, four more the JPEG pairs of 512 and 256, and the sixth
    // refuses Icon128.jpg. Written: 14 + 4 = 18. Icon128.jpg is at position 4 in the JPEG names,
    // so mid(4) gives the 24 files kept.
    QTest::newRow("No, stop asking at Icon128.jpg: it and every smaller JPEG kept")
        << QList<Answer>{yesStop, yes, yes, yes, yes, noStop} << 6 << 18 << JpegNames().mid(4);
}

void TestIconFamilySave::overwriteTable()
{
    QFETCH(QList<Answer>, answers);
    QFETCH(int, questions);
    QFETCH(int, count);
    QFETCH(QStringList, kept);

    const QDir folder(doc_.folderAnswer);
    for (const QString& name : AllNames(QStringLiteral("photo"))) {
        QFile old(folder.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    doc_.overwriteAnswers = answers;
    const int state = StateIndex;
    // Files the user chose to keep count as handled.
    QVERIFY(SaveIncones());
    QCOMPARE(doc_.questions.size(), questions);
    // A "stop asking" answer given for the PNG files does not carry over into the question that
    // opens the JPEG series: the value shown is false each time.
    QCOMPARE(doc_.stopAskingShown, QList<bool>(questions, false));
    QCOMPARE(messages_, QStringList{CountMessage(count, doc_.folderAnswer)});
    for (const QString& name : AllNames(QStringLiteral("photo"))) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text "old" marks a file as untouched, so this checks both directions: kept files
        // still hold it and the others no longer do.
        QCOMPARE(file.readAll() == "old", kept.contains(name));
    }
    // This holds even for the row where every file was kept and the count is 0: refusing to
    // overwrite is not a failure.
    QVERIFY(!App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state + 1);
}

// Cancels the name dialog first, which must end the save before the folder dialog opens, then the
// folder dialog, for which an empty folder stands. By then the typed name is already in
// GenericName and stays there.
void TestIconFamilySave::cancelledDialogsChangeNothing()
{
    const int state = StateIndex;
    doc_.nameOk = false;
    QVERIFY(!SaveIncones());
    QCOMPARE(doc_.folderDialogs, 0);

    doc_.nameOk = true;
    doc_.keepProposedName = false;
    doc_.typedName = QStringLiteral("kept");
    doc_.folderAnswer.clear();
    QVERIFY(!SaveIncones());
    QCOMPARE(GenericName, QStringLiteral("kept"));

    QVERIFY(messages_.isEmpty());
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
}

void TestIconFamilySave::failedWrites_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<int>("written");   // the files before it
    QTest::newRow("PNG") << QStringLiteral("photo_256x256.png") << 1;
    // Before it come 14 PNG files, the 12 JPEG files of the six larger sizes and Icon64.jpg: 27.
    QTest::newRow("JPEG") << QStringLiteral("Icon64Mask.jpg") << 27;
}

// The first file that cannot be written ends the save with one message; the
// files written before it stay, and nothing half-written is left.
void TestIconFamilySave::failedWrites()
{
    // A folder under the file's name: the user agrees to replace it, the
    // writer cannot.
    QFETCH(QString, blocked);
    QFETCH(int, written);
    QVERIFY(QDir(doc_.folderAnswer).mkdir(blocked));
    doc_.overwriteAnswers << Answer{true, false};
    const int state = StateIndex;
    QVERIFY(!SaveIncones());
    // A failure during writing gives two messages, the file that failed and then the count of
    // files already written.
    QCOMPARE(messages_, (QStringList{QStringLiteral("Save Failed ! (") + blocked + QStringLiteral(")."),
                                     CountMessage(written, doc_.folderAnswer)}));
    const QStringList files = QDir(doc_.folderAnswer).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), written);
    for (const QString& name : AllNames(QStringLiteral("photo")).mid(0, written))
        QVERIFY2(files.contains(name), qPrintable(name));
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
    // The extra entry is the blocking folder itself; a temporary file left behind would make the
    // total larger.
    QCOMPARE(QDir(doc_.folderAnswer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
             written + 1);
}

// Without a working picture nothing is written: one message names the folder,
// and the changes stay marked.
void TestIconFamilySave::noWorkingPicture()
{
    CurrentPicture.reset();
    const int state = StateIndex;
    QVERIFY(!SaveIncones());
    QCOMPARE(messages_, (QStringList{QStringLiteral("Save Failed ! (") + doc_.folderAnswer + QStringLiteral(")."),
                                     CountMessage(0, doc_.folderAnswer)}));
    QVERIFY(QDir(doc_.folderAnswer).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
}

void TestIconFamilySave::baseNameTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused");   // the first name that cannot be made; empty: saved
    const QString x242(242, u'x'), x250(250, u'x');
    QTest::newRow("242 x: every name at most 255 bytes") << x242 << QString();
    QTest::newRow("250 x: too long") << x250 << x250 + "_512x512.png";
    // Seven names that fit come before this one in writing order, yet the folder must stay empty:
    // one name that cannot be made refuses the whole family.
    QTest::newRow("243 x: only the longest name too long") << QString(243, u'x') << QString(243, u'x') + "-Small@2x.png";
    QTest::newRow("a/b") << QStringLiteral("a/b") << QStringLiteral("a/b_512x512.png");
    QTest::newRow("parent folder") << QStringLiteral("../escaped") << QStringLiteral("../escaped_512x512.png");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escaped") << QStringLiteral("/tmp/escaped_512x512.png");
    // A path handed to the system ends at a NUL, so without a refusal the file could appear under
    // the shorter name "esc".
    QTest::newRow("NUL") << QStringLiteral("esc") + QChar(u'\0') + QStringLiteral("aped")
                         << QStringLiteral("esc") + QChar(u'\0') + QStringLiteral("aped_512x512.png");
    QTest::newRow("300 x") << QString(300, u'x') << QString(300, u'x') + "_512x512.png";
    QTest::newRow("multi-byte letters: 85 of 3 bytes") << QString(85, u'€') << QString(85, u'€') + "_512x512.png";
}

// Every name the file system takes is written; a base name that cannot make
// all the names writes nothing and says which name it could not make.
void TestIconFamilySave::baseNameTable()
{
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QDir().mkpath(QDir(doc_.folderAnswer).filePath(QStringLiteral("sub")));
    doc_.keepProposedName = false;
    doc_.typedName = typed;
    // The parent folder is where "../escaped" would land. It is listed before the save and
    // compared afterwards, since earlier tests may have left files there.
    const QStringList outside = QDir(out_.path()).entryList(QDir::Files);
    const int state = StateIndex;
    const QDir folder(doc_.folderAnswer);
    if (refused.isEmpty()) {
        QVERIFY(SaveIncones());
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), 42);
        for (const QString& name : AllNames(typed))
            QVERIFY2(folder.exists(name), qPrintable(name));
        QCOMPARE(messages_, QStringList{CountMessage(42, doc_.folderAnswer)});
        return;
    }
    QVERIFY(!SaveIncones());
    // Only one message here, with no count after it, unlike a failure in the middle of writing.
    QCOMPARE(messages_, QStringList{QStringLiteral("Save Failed ! (") + refused + QStringLiteral(").")});
    QVERIFY(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(QDir(folder.filePath(QStringLiteral("sub"))).isEmpty());
    QCOMPARE(QDir(out_.path()).entryList(QDir::Files), outside);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped_512x512.png")));
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
}

void TestIconFamilySave::folderStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("removed after the folder dialog") << QStringLiteral("removed");
    QTest::newRow("a regular file") << QStringLiteral("file");
    QTest::newRow("read-only") << QStringLiteral("read-only");
}

// A folder that cannot take the family: one message naming it, nothing written.
void TestIconFamilySave::folderStates()
{
    QFETCH(QString, state);
    const QString path = doc_.folderAnswer;
    if (state == "removed") {
        QVERIFY(QDir(path).removeRecursively());
    } else if (state == "file") {
        QVERIFY(QDir(path).removeRecursively());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (!Mount(path, MS_RDONLY, "size=64k")) {
        // Mounting needs privileges the test run may lack, so a refusal skips the row. A mount is
        // used rather than permission bits because those do not stop root from writing.
        QSKIP("mounting a read-only tmpfs was refused");
    }
    const int undoState = StateIndex;
    QVERIFY(!SaveIncones());
    QCOMPARE(messages_, QStringList{QStringLiteral("Save Failed ! (") + path + QStringLiteral(").")});
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, undoState);
    if (state == "read-only")
        QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    else
        QVERIFY(!QFileInfo(path).isDir());
}

// A full disk in the middle of replacing an earlier family: one failure
// message and the count, the earlier files not rewritten left as they were,
// no temporary file left.
void TestIconFamilySave::fullDisk()
{
    const QString path = doc_.folderAnswer;
    if (!Mount(path, 0, "size=200k"))
        QSKIP("mounting a 200 KB tmpfs was refused");
    // An earlier family of the same names, small enough to leave little room.
    const QDir folder(path);
    // The exact earlier content of each file, so that a file cut short or emptied by the failure
    // counts as changed.
    QMap<QString, QByteArray> earlier;
    for (const QString& name : AllNames(QStringLiteral("photo"))) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        earlier[name] = "earlier " + name.toUtf8();
        file.write(earlier[name]);
    }

    fixture::StartEditing(fixture::Noise(512), HalfMask());
    App().SomeThingHasChanged = true;
    const int state = StateIndex;
    // A single answer is enough: it covers the PNG series, and the disk must fill up before the
    // JPEG series would ask its own question.
    doc_.overwriteAnswers = {Answer{true, true}};
    QVERIFY(!SaveIncones());
    QCOMPARE(doc_.questions.size(), 1);
    QCOMPARE(messages_.size(), 2);
    QVERIFY(messages_.first().startsWith(QStringLiteral("Save Failed ! (")));
    QCOMPARE(messages_.last(), CountMessage(NbrSauvegardes, path));
    int rewritten = 0;
    for (const QString& name : AllNames(QStringLiteral("photo"))) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        rewritten += file.readAll() != earlier[name];
    }
    // Every changed file must have been counted as saved. One damaged by the failed write would
    // make the two numbers differ.
    QCOMPARE(rewritten, NbrSauvegardes);
    // The same 42 names as before: nothing has vanished, and no temporary file has been added.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 42);
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
}

QTEST_MAIN(TestIconFamilySave)
#include "tst_iconfamilysave.moc"
