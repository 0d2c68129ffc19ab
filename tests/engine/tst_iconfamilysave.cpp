// The icon-family save: 14 PNG files and 28 JPEG files, the overwrite
// question, and what a failure leaves.
#include "engine/OpenSaveSharePict.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"

#include "app/base/AppShared.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

using namespace OpenSaveSharePict;

namespace {

const QList<int> kSizes = {512, 256, 128, 114, 96, 72, 64, 58, 57, 50, 48, 32, 29, 16};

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
        default: names << QStringLiteral("%1_%2x%2.png").arg(b).arg(n);
        }
    }
    return names;
}

QStringList JpegNames()
{
    QStringList names;
    for (int n : kSizes)
        names << QStringLiteral("Icon%1.jpg").arg(n) << QStringLiteral("Icon%1Mask.jpg").arg(n);
    return names;
}

// Every file of a complete save, in the order in which it is written.
QStringList AllNames(const QString& b) { return PngNames(b) + JpegNames(); }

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

class TestIconFamilySave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyFolderGetsTheWholeFamily();
    void pngCarriesTheMaskAsAlpha();
    void baseNames_data();
    void baseNames();
    void overwriteTable_data();
    void overwriteTable();
    void cancelledDialogsChangeNothing();
    void failedWrites_data();
    void failedWrites();
    void unsafeBaseNames_data();
    void unsafeBaseNames();
    void failureInsideTheSeriesEndsTheSave();

private:
    QString freshFolder();
    QTemporaryDir temp_, out_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
    QStringList messages_;
    int folders_ = 0;
};

void TestIconFamilySave::initTestCase()
{
    fixture::UseOwnTempFolder(temp_);
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    StartUp(&mw_);
    SetDocumentServices(&doc_);
    fixture::RecordMessages(messages_);
}

void TestIconFamilySave::init()
{
    DelTempoFiles();
    fixture::StartEditing(fixture::Noise(512), HalfMask());
    App().SomeThingHasChanged = true;
    PictFileShortName = QStringLiteral("photo");
    doc_.reset();
    doc_.folderAnswer = freshFolder();
    messages_.clear();
}

QString TestIconFamilySave::freshFolder()
{
    const QString path = out_.filePath(QStringLiteral("family%1").arg(++folders_));
    QDir().mkpath(path);
    return QFileInfo(path).absoluteFilePath();
}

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
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);
    QCOMPARE(messages_, QStringList{CountMessage(42, doc_.folderAnswer)});
    QCOMPARE(NbrSauvegardes, 42);
    QVERIFY(!App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state + 1);
    QCOMPARE(TempoPathsStates.last(), false);
    QVERIFY(doc_.questions.isEmpty());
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
    for (int y = 0; y < 57; ++y) {
        for (int x = 0; x < 26; ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
        for (int x = 31; x < 57; ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("iCCP"));

    // The largest PNG keeps the picture's colours where it is opaque.
    const QImage large(QDir(doc_.folderAnswer).filePath(QStringLiteral("photo_512x512.png")), "png");
    QCOMPARE(large.pixel(300, 40) & 0xFFFFFFu, CurrentPicture->image().pixel(300, 40) & 0xFFFFFFu);
    QCOMPARE(qAlpha(large.pixel(300, 40)), 255);

    // JPEG pairs: the picture, and the mask as an opaque picture.
    const QImage jpeg(QDir(doc_.folderAnswer).filePath(QStringLiteral("Icon16.jpg")), "jpeg");
    const QImage maskJpeg(QDir(doc_.folderAnswer).filePath(QStringLiteral("Icon16Mask.jpg")), "jpeg");
    QCOMPARE(jpeg.size(), QSize(16, 16));
    QVERIFY(!maskJpeg.hasAlphaChannel());
    QVERIFY(qGray(maskJpeg.pixel(2, 8)) > 230);
    QVERIFY(qGray(maskJpeg.pixel(13, 8)) < 25);
}

void TestIconFamilySave::baseNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("base");
    QTest::newRow("empty: the picture's name") << QString() << QStringLiteral("photo");
    QTest::newRow("blanks kept") << QStringLiteral("My Icon") << QStringLiteral("My Icon");
    QTest::newRow("dots kept") << QStringLiteral("a.b") << QStringLiteral("a.b");
}

void TestIconFamilySave::baseNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, base);
    doc_.keepProposedName = false;
    doc_.typedName = typed;
    QVERIFY(SaveIncones());
    QCOMPARE(GenericName, base);
    const QDir folder(doc_.folderAnswer);
    QVERIFY(folder.exists(base + QStringLiteral(".png")));
    QVERIFY(folder.exists(base + QStringLiteral("_16x16.png")));
    QCOMPARE(folder.entryList(QDir::Files).size(), 42);
}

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
    QTest::newRow("No, stop asking at the first PNG: no PNG; the JPEG series still asks")
        << QList<Answer>{noStop, yesStop} << 2 << 28 << PngNames(QStringLiteral("photo"));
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
    QCOMPARE(doc_.stopAskingShown, QList<bool>(questions, false));
    QCOMPARE(messages_, QStringList{CountMessage(count, doc_.folderAnswer)});
    for (const QString& name : AllNames(QStringLiteral("photo"))) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll() == "old", kept.contains(name));
    }
    QVERIFY(!App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state + 1);
}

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
    QTest::newRow("PNG") << QStringLiteral("photo_256x256.png");
    QTest::newRow("JPEG") << QStringLiteral("Icon64Mask.jpg");
}

void TestIconFamilySave::failedWrites()
{
    // A folder under the file's name: the user agrees to replace it, the
    // writer cannot.
    QFETCH(QString, blocked);
    QVERIFY(QDir(doc_.folderAnswer).mkdir(blocked));
    doc_.overwriteAnswers << Answer{true, false};
    const int state = StateIndex;
    QVERIFY(!SaveIncones());
    QCOMPARE(messages_, (QStringList{QStringLiteral("Save Failed ! (") + blocked + QStringLiteral(")."),
                                     CountMessage(41, doc_.folderAnswer)}));
    QCOMPARE(QDir(doc_.folderAnswer).entryList(QDir::Files).size(), 41);
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
    // Nothing half-written is left behind.
    QCOMPARE(QDir(doc_.folderAnswer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 42);
}

void TestIconFamilySave::unsafeBaseNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("parent folder") << QStringLiteral("../escaped");
    QTest::newRow("sub folder") << QStringLiteral("sub/escaped");
    QTest::newRow("absolute") << QStringLiteral("/tmp/escaped");
    QTest::newRow("NUL") << QStringLiteral("esc") + QChar(u'\0') + QStringLiteral("aped");
    QTest::newRow("too long") << QString(300, QLatin1Char('x'));
}

void TestIconFamilySave::unsafeBaseNames()
{
    QFETCH(QString, typed);
    QDir().mkpath(QDir(doc_.folderAnswer).filePath(QStringLiteral("sub")));
    doc_.keepProposedName = false;
    doc_.typedName = typed;
    const QStringList outside = QDir(out_.path()).entryList(QDir::Files);
    QVERIFY(!SaveIncones());
    // The PNG files are skipped without a message; the JPEG files are written.
    QStringList jpegs = JpegNames();
    jpegs.sort();
    QCOMPARE(QDir(doc_.folderAnswer).entryList(QDir::Files, QDir::Name), jpegs);
    QVERIFY(QDir(doc_.folderAnswer).entryList({QStringLiteral("*")}, QDir::Files,
                                               QDir::Name).size() == 28);
    QVERIFY(QDir(QDir(doc_.folderAnswer).filePath(QStringLiteral("sub"))).isEmpty());
    QCOMPARE(QDir(out_.path()).entryList(QDir::Files), outside);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.png")));
    QCOMPARE(messages_, QStringList{CountMessage(28, doc_.folderAnswer)});
    QVERIFY(App().SomeThingHasChanged);
}

void TestIconFamilySave::failureInsideTheSeriesEndsTheSave()
{
    // The folder is gone when the series start: the JPEG files cannot be made.
    doc_.folderAnswer = out_.filePath(QStringLiteral("removed"));
    const int state = StateIndex;
    QVERIFY(!SaveIncones());
    QVERIFY(messages_.isEmpty());
    QVERIFY(App().SomeThingHasChanged);
    QCOMPARE(StateIndex, state);
    QVERIFY(!QFileInfo::exists(doc_.folderAnswer));
}

QTEST_MAIN(TestIconFamilySave)
#include "tst_iconfamilysave.moc"
