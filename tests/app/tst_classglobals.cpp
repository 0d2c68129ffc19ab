/*
 * Feeds version strings to ClassGlobals::GetClassVersion and checks both the number returned and
 * the message box that a wrong number of fields brings up, which a handler records instead of
 * showing.
 */
#include "appstate/ClassGlobals.h"
#include "platform/core/MessageBox.h"

#include <QTest>

class TestClassGlobals : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void versionNumber_data();
    void versionNumber();

private:
    QList<platform::MessageBoxRequest> shown_;
};

// Runs before every data row, so each row starts with an empty list.
void TestClassGlobals::init()
{
    shown_.clear();
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
        shown_.append(request);
        return platform::MsgResult::Ok;
    });
}

void TestClassGlobals::cleanup()
{
    // The handler captures this and must not outlive the test.
    platform::SetMessageBoxHandler({});
}

void TestClassGlobals::versionNumber_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("complains");
    // The fields weigh 100, 10 and 1: 2.0.6 gives 200 + 0 + 6 = 206.
    QTest::newRow("2.0.6") << "2.0.6" << 206 << false;
    QTest::newRow("2.0.5") << "2.0.5" << 205 << false;
    QTest::newRow("2.0.0") << "2.0.0" << 200 << false;
    QTest::newRow("10.0.0") << "10.0.0" << 1000 << false;
    // 100 + 10 x 10 + 0 = 200, the same number as 2.0.0.
    QTest::newRow("a ten spills over") << "1.10.0" << 200 << false;
    QTest::newRow("not a number reads as 0") << "2.x.7" << 207 << false;
    QTest::newRow("leading digits count") << "3b.1.2" << 312 << false;
    QTest::newRow("two fields") << "2.0" << 0 << true;
    QTest::newRow("four fields") << "2.0.6.1" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
}

void TestClassGlobals::versionNumber()
{
    QFETCH(QString, version);
    QFETCH(int, number);
    QFETCH(bool, complains);
    QCOMPARE(ClassGlobals::GetClassVersion(version), number);
    if (!complains) {
        QVERIFY(shown_.isEmpty());
        return;
    }
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].text, "This version string: " + version + " is not correctly formated");
    QCOMPARE(shown_[0].flags, 64);
    QCOMPARE(shown_[0].title, QString());
}

// There is no QApplication here, so no real box could be shown.
QTEST_GUILESS_MAIN(TestClassGlobals)
#include "tst_classglobals.moc"
