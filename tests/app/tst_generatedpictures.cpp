// The interface pictures that the build draws into Resources/: every file of the
// table, of the kind its extension says and of the size its users rely on.
#include "appstate/InterfacePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

namespace {

QDir Resources() { return QDir(QStringLiteral(TAMBLORIN_TEST_RESOURCES)); }

bool IsSliderPiece(const QString& name)
{
    return name.startsWith(QLatin1String("Line")) || name.startsWith(QLatin1String("Pointeur"));
}

// The size the users assume: the one in the name, else the fixed ones, else a
// 32 x 32 button. The slider pieces follow the slider geometry (no fixed size).
QSize ExpectedSize(const InterfacePictureEntry& entry)
{
    static const QRegularExpression sized(QStringLiteral("(\\d+)x(\\d+)"));
    const QRegularExpressionMatch match = sized.match(entry.fileName);
    if (match.hasMatch())
        return QSize(match.captured(1).toInt(), match.captured(2).toInt());
    if (entry.name == QLatin1String("Icon128"))
        return QSize(128, 128);
    if (entry.name == QLatin1String("ADog"))
        return QSize(500, 162);
    if (IsSliderPiece(entry.name))
        return QSize();
    return QSize(32, 32);
}

QByteArray KindOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1();
}

} // namespace

class TestGeneratedPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFileHasItsKindAndSize_data();
    void everyFileHasItsKindAndSize();
    void pickerCursorIsSolidOnlyAtTheDropper();
};

void TestGeneratedPictures::initTestCase()
{
    QVERIFY2(Resources().exists(), TAMBLORIN_TEST_RESOURCES);
    SetInterfacePicturesFolderForTests(Resources().path());
}

void TestGeneratedPictures::cleanupTestCase()
{
    SetInterfacePicturesFolderForTests({});
}

void TestGeneratedPictures::everyFileHasItsKindAndSize_data()
{
    QTest::addColumn<int>("row");
    const auto& table = InterfacePictureTable();
    for (int row = 0; row < table.size(); ++row)
        QTest::newRow(qPrintable(table[row].fileName)) << row;
}

void TestGeneratedPictures::everyFileHasItsKindAndSize()
{
    QFETCH(int, row);
    const InterfacePictureEntry& entry = InterfacePictureTable()[row];
    const QString path = Resources().filePath(entry.fileName);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));

    QImageReader reader(path); // guessed from the content, to check the kind written
    QCOMPARE(reader.format(), KindOf(entry.fileName));
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    const QSize expected = ExpectedSize(entry);
    if (expected.isValid())
        QCOMPARE(image.size(), expected);

    const platform::PictureRef picture = entry.accessor();
    QVERIFY(picture);
    QCOMPARE(QSize(picture->width(), picture->height()), image.size());
}

void TestGeneratedPictures::pickerCursorIsSolidOnlyAtTheDropper()
{
    const platform::PictureRef cursor = Tools_Picker();
    QVERIFY(cursor);
    QVERIFY(cursor->hasMask());
    const QImage mask = cursor->maskIfAny()->image();
    // The pixel under the pointer is solid; the corner away from the dropper is clear.
    QCOMPARE(qGray(mask.pixel(5, 25)), 0);
    QCOMPARE(qGray(mask.pixel(30, 30)), 255);
    QCOMPARE(qGray(mask.pixel(1, 1)), 255);
}

QTEST_GUILESS_MAIN(TestGeneratedPictures)
#include "tst_generatedpictures.moc"
