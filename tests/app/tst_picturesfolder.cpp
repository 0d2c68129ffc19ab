// Where the interface pictures are looked for, with and without an application object.
#include "appstate/InterfacePictures.h"
#include "platform/core/NilObjectException.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestPicturesFolder : public QObject {
    Q_OBJECT
private slots:
    void noApplicationRaisesAndLeavesSlotEmpty();
    void folderIsResourcesBesideTheExecutablesFolder();
};

void TestPicturesFolder::noApplicationRaisesAndLeavesSlotEmpty()
{
    // Holds because the test main creates no application; the picture call below must fail for
    // that reason.
    QVERIFY(!QCoreApplication::instance());
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, Icon128());

    // Once the folder can be formed, the next call loads: the failure was not remembered.
    int argc = 1;
    // The application keeps using argc and argv, so they are declared before it and outlive it.
    char name[] = "tst_picturesfolder";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir bin;
    QVERIFY(QDir(bin.path()).mkpath("Resources"));
    // Only loading is tested, so the pixels are left unset.
    QImage(128, 128, QImage::Format_RGB32).save(bin.filePath("Resources/Icon128.jpg"), "jpeg");
    SetInterfacePicturesFolderForTests(bin.filePath("Resources"));
    QVERIFY(Icon128());
    // Ends the override, since the next test expects the folder worked out from the executable.
    SetInterfacePicturesFolderForTests({});
}

void TestPicturesFolder::folderIsResourcesBesideTheExecutablesFolder()
{
    int argc = 1;
    char name[] = "tst_picturesfolder";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    // For an executable in /opt/app/bin this gives /opt/app/Resources. The path is only joined, so
    // the folder need not exist.
    QDir expected(QCoreApplication::applicationDirPath());
    expected.cdUp();
    QCOMPARE(InterfacePicturesFolder(), expected.filePath("Resources"));
    SetInterfacePicturesFolderForTests(QStringLiteral("/somewhere/else"));
    QCOMPARE(InterfacePicturesFolder(), QStringLiteral("/somewhere/else"));
    SetInterfacePicturesFolderForTests({});
}

// The plain QTEST_MAIN would create an application first and defeat the first test.
QTEST_APPLESS_MAIN(TestPicturesFolder)
#include "tst_picturesfolder.moc"
