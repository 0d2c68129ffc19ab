/*
 * Checks how RiravBasic takes a file name apart at its dots, with one table of names that feeds
 * both the extension and the remaining name.
 */
#include "localisation/RiravBasic.h"

#include <QTest>

class FileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
};

// The extension is what follows the last dot; the fields before it are joined without their dots,
// so "a.b.png" gives "png" and "ab". Without a dot both results are empty, even for "photo".
void FileNamesTest::split_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("withoutExtension");
    QTest::newRow("plain") << "photo.jpg" << "jpg" << "photo";
    QTest::newRow("case kept") << "Photo.JPG" << "JPG" << "Photo";
    QTest::newRow("inner dots dropped") << "a.b.png" << "png" << "ab";
    QTest::newRow("no dot") << "photo" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("leading dot") << ".png" << "png" << "";
    QTest::newRow("trailing dot") << "photo." << "" << "photo";
    QTest::newRow("empty middle field") << "a..b" << "b" << "a";
    QTest::newRow("only dots") << ".." << "" << "";
    QTest::newRow("non-ASCII") << "Über.tiff" << "tiff" << "Über";
}

void FileNamesTest::split()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, withoutExtension);
    QCOMPARE(RiravBasic::GetExtension(name), extension);
    QCOMPARE(RiravBasic::GetNameWithoutExtension(name), withoutExtension);
}

QTEST_APPLESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
