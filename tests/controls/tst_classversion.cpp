/*
 * Asks both slider classes about versions through CheckVersion, with a message box handler that
 * collects the texts, and expects a single box, for the one version refused.
 */
#include "controls/CSliderH.h"
#include "controls/CSliderV.h"

#include "platform/core/MessageBox.h"

#include <QTest>

// Each slider class checks its version against the one a caller expects.
class TestClassVersion : public QObject {
    Q_OBJECT
private slots:
    void olderClassWarnsOnce();
};

void TestClassVersion::olderClassWarnsOnce()
{
    QStringList shown;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
        shown.append(request.text);
        return 1;
    });
    QVERIFY(CSliderH::CheckVersion(QStringLiteral("2.0.6")));
    QVERIFY(CSliderV::CheckVersion(QStringLiteral("2.0.5")));
    QVERIFY(shown.isEmpty());
    // CSliderH has just accepted 2.0.6, so the answer depends on the class asked.
    QVERIFY(!CSliderV::CheckVersion(QStringLiteral("2.0.6")));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().contains(QLatin1String("CSliderV")));
    // The handler holds a reference to shown, so it is replaced before shown goes out of scope.
    platform::SetMessageBoxHandler({});
}

QTEST_MAIN(TestClassVersion)
#include "tst_classversion.moc"
