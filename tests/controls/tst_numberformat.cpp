/*
 * Runs FormatNumber over a table of values and patterns and compares each result with the exact
 * text expected. Each row is a separate run of patterns(), so a failure names the rule that broke
 * and the other rows still run.
 */
#include "controls/NumberFormat.h"

#include <QTest>
#include <limits>

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
};

void TestNumberFormat::patterns_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // One forced and two optional places: 3.14159 rounds to 3.142, while 12.0 in the next row
    // loses its optional zeros.
    QTest::newRow("fraction kept to its places") << 3.14159 << "-###.0##" << "3.142";
    QTest::newRow("one forced fraction digit") << 12.0 << "-###.0##" << "12.0";
    QTest::newRow("sign shown by the dash") << -2.5 << "-###.0##" << "-2.5";
    QTest::newRow("no dash, no sign") << -2.5 << "###.0##" << "2.5";
    QTest::newRow("no leading zero from #") << 0.25 << "-###.0##" << ".25";
    QTest::newRow("zero places keep width") << 7.0 << "000.00" << "007.00";
    QTest::newRow("integer digits are never cut") << 123456.0 << "-###" << "123456";
    QTest::newRow("integer pattern rounds") << 99.6 << "-#####" << "100";
    // At one place -0.0001 rounds to zero, so the dash prints no sign, and # puts no zero before
    // the point.
    QTest::newRow("negative rounding to zero has no sign") << -0.0001 << "-#.0" << ".0";
    QTest::newRow("thousands") << 1234567.0 << "#,###" << "1,234,567";
    QTest::newRow("literal text around") << 42.0 << "-## px" << "42 px";
    QTest::newRow("real default pattern") << 10.0 << "-#####.0###" << "10.0";
}

void TestNumberFormat::patterns()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(controls::FormatNumber(value, pattern), text);
}

QTEST_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
