/*
 * Points the picture folder at an empty directory and checks that setting up either slider throws
 * NilObjectException and leaves Defined() false, and that the horizontal one keeps its size. Both
 * sliders depend on the same folder setting, so it is replaced before they are made and set again
 * at the end.
 */
#include "controls/CSliderH.h"
#include "controls/CSliderV.h"

#include "appstate/InterfacePictures.h"
#include "platform/core/NilObjectException.h"

#include <QTemporaryDir>
#include <QTest>

// Without its pictures a slider cannot be set up: the set-up says which one is
// missing and leaves the slider as it was.
class TestMissingPictures : public QObject {
    Q_OBJECT
private slots:
    void setUpNamesTheMissingPictureAndChangesNothing();
};

void TestMissingPictures::setUpNamesTheMissingPictureAndChangesNothing()
{
    QTemporaryDir empty;
    SetInterfacePicturesFolderForTests(empty.path());

    CSliderH horizontal;
    const QSize size = horizontal.size();
    try {
        horizontal.Resize(300, 0, 100, QStringLiteral("%"), 10, 1, 0x7F7F7F);
        QFAIL("the set-up went on without its pictures");
    } catch (const platform::NilObjectException& error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("LineLeft.png")));
    }
    QVERIFY(!horizontal.Defined());
    QCOMPARE(horizontal.size(), size);

    CSliderV vertical;
    // Passes only if this exception type is thrown; the picture's name is checked for the
    // horizontal slider alone.
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException,
                             vertical.Resize(200, 0, 256, QStringLiteral("Pixels"), 8, 0, 0));
    QVERIFY(!vertical.Defined());
    SetInterfacePicturesFolderForTests(QString());
}

QTEST_MAIN(TestMissingPictures)
#include "tst_missingpictures.moc"
