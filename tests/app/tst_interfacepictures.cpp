// The load-once rule of the interface pictures, on pictures of our own in a
// temporary folder. Every case uses accessors of its own: a filled slot is final.
#include "appstate/InterfacePictures.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

// Qt Test calls init() and cleanup() around each data row as well as each plain test, so every row
// starts with an empty folder. The pictures already loaded are not reset in between, so a new case
// needs an accessor that no other case has loaded.
class TestInterfacePictures : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoCallsGiveOneObjectReadOnce();
    void missingFileIsLookedForAgain();
    void unreadableFileGivesNullAndIsRetried();
    void loadedPictureSurvivesRemoval();
    void fileNamesAreUsedExactly_data();
    void fileNamesAreUsedExactly();
    void tableHoldsEveryPictureOnce();

private:
    QString path(const QString& fileName) const { return folder_->filePath(fileName); }
    void write(const QString& fileName, int width, int height, QRgb color, const char* format);

    // Held by pointer so that each row can have a new folder; deleting the object removes the
    // folder and its files.
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestInterfacePictures::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    SetInterfacePicturesFolderForTests(folder_->path());
}

// The override is changed before the folder is deleted, so the picture code is not left pointing
// at a removed folder.
void TestInterfacePictures::cleanup()
{
    SetInterfacePicturesFolderForTests({});
    folder_.reset();
}

// Writes a one-colour picture over any earlier file of that name. The format is given to the
// writer explicitly, so it may disagree with the extension, which the PNG under a .jpg name relies
// on. A failed QVERIFY2 here leaves only this helper: the failure is recorded, but the calling
// test goes on.
void TestInterfacePictures::write(const QString& fileName, int width, int height, QRgb color,
                                  const char* format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QImageWriter writer(path(fileName), format);
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

void TestInterfacePictures::twoCallsGiveOneObjectReadOnce()
{
    write(QStringLiteral("Icon32.jpg"), 32, 32, 0xFFFF0000, "jpeg");
    const platform::PictureRef first = Icon32();
    QVERIFY(first);
    // A changed file is not read again: the second call answers from the slot.
    write(QStringLiteral("Icon32.jpg"), 16, 16, 0xFF0000FF, "jpeg");
    const platform::PictureRef second = Icon32();
    // Comparing the pointers proves one shared object; equal sizes alone would also fit a second
    // load.
    QCOMPARE(second.get(), first.get());
    QCOMPARE(second->width(), 32);
    // JPEG is lossy, so the red is tested against a bound and not for exactly 255. The blue
    // replacement would give a value near 0.
    QVERIFY(qRed(second->image().pixel(10, 10)) > 200);
}

// A null result must not fill the slot: after two failed calls the file appears, and the third
// call has to load it.
void TestInterfacePictures::missingFileIsLookedForAgain()
{
    QVERIFY(!Mask());
    QVERIFY(!Mask());
    write(QStringLiteral("Mask.jpg"), 32, 32, 0xFF00FF00, "jpeg");
    const platform::PictureRef loaded = Mask();
    QVERIFY(loaded);
    QCOMPARE(Mask().get(), loaded.get());
}

// Three failures come before the success, two on plain text and one on the wrong format, so a
// failed decode must leave the slot open just as a missing file does.
void TestInterfacePictures::unreadableFileGivesNullAndIsRetried()
{
    QFile garbage(path(QStringLiteral("Vignette.jpg")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no picture at all");
    garbage.close();
    QVERIFY(!Vignette());
    QVERIFY(!Vignette());
    // A PNG under a .jpg name is not guessed at: the reader follows the extension.
    write(QStringLiteral("Vignette.jpg"), 32, 32, 0xFF808080, "png");
    QVERIFY(!Vignette());
    write(QStringLiteral("Vignette.jpg"), 32, 32, 0xFF808080, "jpeg");
    QVERIFY(Vignette());
}

void TestInterfacePictures::loadedPictureSurvivesRemoval()
{
    write(QStringLiteral("Crop.jpg"), 32, 32, 0xFFFFFFFF, "jpeg");
    const platform::PictureRef loaded = Crop();
    QVERIFY(loaded);
    QVERIFY(QFile::remove(path(QStringLiteral("Crop.jpg"))));
    QCOMPARE(Crop().get(), loaded.get());
    QCOMPARE(Crop()->height(), 32);
}

// Each wrongName is a near miss of the real file name, such as the accessor's name without the
// blank. keepsAlpha is true for the PNG and TIFF rows.
void TestInterfacePictures::fileNamesAreUsedExactly_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("wrongName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("keepsAlpha");
    QTest::newRow("blank in ADog") << "ADog" << "ADog.jpg" << "A Dog.jpg" << QByteArray("jpeg") << false;
    QTest::newRow("blank in the bucket") << "PaintBucket_32x32" << "PaintBucket_32x32.png"
                                         << "Paint Bucket_32x32.png" << QByteArray("png") << true;
    QTest::newRow("checkerboard") << "TransparentCanvasSizex512" << "TransparentCanvasSizex512.jpg"
                                  << "Transparent512x512.jpg" << QByteArray("jpeg") << false;
    QTest::newRow("four-letter tiff") << "Tools_Picker" << "Tools_Picker.tif" << "Tools_Picker.tiff"
                                      << QByteArray("tiff") << true;
    QTest::newRow("bmp") << "IconeSaveAs" << "IconeSaveAs.jpg" << "IconeSaveAs.bmp" << QByteArray("bmp")
                         << false;
    // Needs a file system that tells upper from lower case; elsewhere Unmask.jpg would be opened
    // as UnMask.jpg and the null check would fail.
    QTest::newRow("letter case") << "UnMask" << "Unmask.jpg" << "UnMask.jpg" << QByteArray("jpeg") << false;
}

void TestInterfacePictures::fileNamesAreUsedExactly()
{
    QFETCH(QString, accessor);
    QFETCH(QString, wrongName);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, format);
    QFETCH(bool, keepsAlpha);
    // Taken by reference, because entry is an iterator into this table and is used to the end of
    // the test.
    const auto& table = InterfacePictureTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const InterfacePictureEntry& e) { return e.name == accessor; });
    QVERIFY(entry != table.end());
    QCOMPARE(entry->fileName, fileName);

    // Half transparent where the format keeps alpha.
    write(wrongName, 12, 7, 0x80FF0000, format.constData());
    // The wrong file is the only one in the folder here, so null shows that no similar name is
    // tried. The slot stays empty, which lets the same accessor succeed below.
    QVERIFY(!entry->accessor());
    write(fileName, 12, 7, 0x80FF0000, format.constData());
    const platform::PictureRef picture = entry->accessor();
    QVERIFY(picture);
    // Width and height differ, so swapped dimensions would be noticed.
    QCOMPARE(picture->width(), 12);
    QCOMPARE(picture->height(), 7);
    QCOMPARE(picture->hasMask(), keepsAlpha);
    // Alpha 0x80 is 128 of 255, about the middle, so the mask's grey may lie from 125 to 129.
    if (keepsAlpha)
        QVERIFY(qAbs(qGray(picture->mask().image().pixel(3, 3)) - 127) <= 2);
}

// Sets drop duplicates, so a set as large as the table proves that no name or file occurs twice.
// The four suffix counts add up to the whole, 38 + 15 + 1 + 1 = 55, which leaves no room for
// another suffix. A picture added to the table changes the total, both set sizes and one suffix
// count.
void TestInterfacePictures::tableHoldsEveryPictureOnce()
{
    const auto& table = InterfacePictureTable();
    QCOMPARE(table.size(), 55);
    QSet<QString> names, files;
    QMap<QString, int> kinds;
    for (const InterfacePictureEntry& entry : table) {
        names.insert(entry.name);
        files.insert(entry.fileName);
        ++kinds[QFileInfo(entry.fileName).suffix()];
    }
    QCOMPARE(names.size(), 55);
    QCOMPARE(files.size(), 55);
    QCOMPARE(kinds.value("jpg"), 38);
    QCOMPARE(kinds.value("png"), 15);
    QCOMPARE(kinds.value("bmp"), 1);
    QCOMPARE(kinds.value("tiff"), 1);
}

QTEST_GUILESS_MAIN(TestInterfacePictures)
#include "tst_interfacepictures.moc"
