/*
 * Checks the two ways in which version texts are read, as one whole number and field by field, and
 * the warnings that badly formed texts give. The _data slots hold the rows for the slots they are
 * named after, and init() empties the message list before each row. The flag
 * SparkleModule::AfficheSiUpToDate outlives a row, so the tests that check it set it first. A
 * dialog object remembers that it has already spoken, which is why the rows on badly formed pairs
 * each replace it.
 */
#include "localisation/RiravBasic.h"
#include "support/UpdateFixture.h"
#include "update/SparkleModule.h"
#include "update/TSUUpdater.h"
#include "update/UpdateDlg.h"
#include "update/UpdateGlobals.h"
#include "update/WEventLog.h"

#include <QtTest>

// Version numbers, the comparison of version texts with its once-only
// messages, and the class-version checks.
class VersionsTest : public QObject {
    Q_OBJECT

    UpdateFixture fixture_;
    // Refers into fixture_, which must stay declared above it, because members are built in the
    // order of their declaration.
    QList<platform::MessageBoxRequest>& boxes_shown = fixture_.boxes.shown;

private slots:
    void init() { boxes_shown.clear(); }

    void versionNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("message");
        QTest::newRow("2.0.0") << "2.0.0" << 200 << false;
        QTest::newRow("2.0.3") << "2.0.3" << 203 << false;
        QTest::newRow("1.2.3") << "1.2.3" << 123 << false;
        // The fields weigh 100, 10 and 1 and may exceed 9: 1.10.0 gives 100 + 100 + 0 = 200, the
        // same as 2.0.0, and 1.2.10 gives 100 + 20 + 10 = 130. So the number does not order
        // versions with a field above 9.
        QTest::newRow("1.10.0 overlaps") << "1.10.0" << 200 << false;
        QTest::newRow("1.2.10 overlaps") << "1.2.10" << 130 << false;
        // An empty field counts as 0, giving 100 + 0 + 3; the two full stops still make three
        // fields, so there is no message.
        QTest::newRow("empty middle") << "1..3" << 103 << false;
        QTest::newRow("two fields") << "10.21" << 0 << true;
        QTest::newRow("four fields") << "1.2.3.4" << 0 << true;
        QTest::newRow("no full stop") << "7" << 0 << true;
        QTest::newRow("empty") << "" << 0 << true;
    }
    void versionNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(bool, message);
        QCOMPARE(UpdateGlobals::GetUpdateVersion(text), number);
        QCOMPARE(boxes_shown.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(boxes_shown[0].text,
                     "This version string: " + text + " is not correctly formated");
            QCOMPARE(boxes_shown[0].flags, 64);
            QCOMPARE(boxes_shown[0].title, QString());
        }
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("less");
        QTest::newRow("patch lower") << "1.2.3" << "1.2.4" << true;
        QTest::newRow("patch higher") << "1.2.4" << "1.2.3" << false;
        QTest::newRow("equal") << "1.2.3" << "1.2.3" << false;
        // The minor field is compared as a whole number: 9 is below 10, although the text "9"
        // sorts after "10".
        QTest::newRow("minor by value") << "1.9.0" << "1.10.0" << true;
        QTest::newRow("major first") << "2.0.0" << "1.99.0" << false;
        // The patch is read like the digits after a decimal point: .10 is below .9, so 1.2.10
        // counts as the older version.
        QTest::newRow("patch as fraction") << "1.2.10" << "1.2.9" << true;
        QTest::newRow("patch as fraction, reversed") << "1.2.9" << "1.2.10" << false;
        // .3 and .30 are equal, so neither version is less than the other, whichever comes first.
        QTest::newRow("3 reads like 30") << "1.2.3" << "1.2.30" << false;
        QTest::newRow("30 reads like 3") << "1.2.30" << "1.2.3" << false;
        // Four fields in the first text are accepted beside three in the second, and patch 3
        // against 4 decides. Four fields on both sides are a badly formed pair, as a row further
        // down shows.
        QTest::newRow("extra field ignored") << "1.2.3.4" << "1.2.4" << true;
    }
    void comparison()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, less);
        UpdateDlg& dialog = UpdateDlg::Instance();
        // Raised before the call, so that the last check can tell that a well formed pair leaves
        // it alone.
        SparkleModule::AfficheSiUpToDate = true;
        QCOMPARE(dialog.IsVersionLessThan(first, second), less);
        QVERIFY(boxes_shown.isEmpty());
        QVERIFY(!dialog.MsgAlreadyPublished);
        QVERIFY(SparkleModule::AfficheSiUpToDate);
    }

    // Each case on a new dialog object, whose first badly formed pair speaks.
    void badlyFormedPairs_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("two fields")
            << "1.2.3" << "10.21" << "Warging ! The version numbers 1.2.3 or \"10.21\" are not well formatted";
        QTest::newRow("four fields each")
            << "1.2.3.4" << "1.2.3.5"
            << "Warging ! The version numbers 1.2.3.4 or \"1.2.3.5\" are not well formatted";
        // Not Found has its own message only as the second text; as the first it is reported like
        // any badly formed number, as the next row shows.
        QTest::newRow("description file not found")
            << "1.2.3" << "Not Found" << "The description file:" + RiravBasic::EndOfLine() + " was not found.";
        QTest::newRow("Not Found in the first text only")
            << "Not Found" << "2" << "Warging ! The version numbers Not Found or \"2\" are not well formatted";
    }
    void badlyFormedPairs()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        // Deleting the present object makes Instance() build a new one that has not spoken yet.
        // References taken to the old dialog are dead from here on.
        delete UpdateDlg::Existing();
        UpdateDlg& dialog = UpdateDlg::Instance();
        SparkleModule::AfficheSiUpToDate = true;
        // False here does not mean that the first version is equal or newer: a pair that cannot be
        // compared gives false too, and the lowered flag tells the cases apart.
        QVERIFY(!dialog.IsVersionLessThan(first, second));
        QCOMPARE(boxes_shown.size(), 1);
        QCOMPARE(boxes_shown[0].text, message);
        QCOMPARE(boxes_shown[0].flags, 0);
        QVERIFY(dialog.MsgAlreadyPublished);
        QVERIFY(!SparkleModule::AfficheSiUpToDate);
        // The second badly formed pair on the same object says nothing.
        SparkleModule::AfficheSiUpToDate = true;
        QVERIFY(!dialog.IsVersionLessThan(QStringLiteral("1"), QStringLiteral("2")));
        QCOMPARE(boxes_shown.size(), 1);
        // Only the box is limited to once per object; the flag was raised again above, and the
        // second badly formed pair lowers it anew.
        QVERIFY(!SparkleModule::AfficheSiUpToDate);
    }

    void classVersionChecksShowNothing()
    {
        UpdateDlg::Instance().CheckVersion();
        WEventLog::Instance().CheckVersion();
        QVERIFY(boxes_shown.isEmpty());
    }

    void olderClassVersionWarns()
    {
        // The third text opens the sentence and brings the bracket that the message closes after
        // 2.0.0.
        UpdateGlobals::CheckClassVersion(QStringLiteral("2.0.0"), QStringLiteral("2.0.3"),
                                         QStringLiteral("TSUUpdater version: ("));
        QCOMPARE(boxes_shown.size(), 1);
        QCOMPARE(boxes_shown[0].text, "Warning !" + RiravBasic::EndOfLine()
                                           + "TSUUpdater version: (2.0.0) is not current version: (2.0.3).");
        QCOMPARE(boxes_shown[0].flags, 64);
    }
};

QTEST_MAIN(VersionsTest)
#include "tst_versions.moc"
