/*
 * Checks the conversion of a double to int against a table: the fraction is dropped toward zero,
 * values beyond the int range stop at its nearest end, and NaN gives 0. No application object is
 * needed, hence the appless main.
 */
#include "platform/core/Truncate.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestTruncate : public QObject {
    Q_OBJECT
private slots:
    void realToInteger_data();
    void realToInteger();
};

void TestTruncate::realToInteger_data()
{
    constexpr int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("positive fraction dropped") << 2.99 << 2;
    QTest::newRow("negative toward zero") << -2.99 << -2;
    QTest::newRow("minus a half") << -0.5 << 0;
    QTest::newRow("whole") << 206.0 << 206;
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("huge") << 1e20 << maxInt;
    QTest::newRow("huge negative") << -1e20 << minInt;
    QTest::newRow("infinity") << inf << maxInt;
    QTest::newRow("minus infinity") << -inf << minInt;
    QTest::newRow("just above the top") << 2147483647.5 << maxInt;
    // Truncation gives -2147483647, one above the lowest int, so this must not be clamped; the
    // next row, -2147483648.5, ends exactly on the lowest int.
    QTest::newRow("just inside the bottom") << -2147483647.5 << -2147483647;
    QTest::newRow("just below the bottom") << -2147483648.5 << minInt;
}

void TestTruncate::realToInteger()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(platform::Int(x), expected);
}

QTEST_APPLESS_MAIN(TestTruncate)
#include "tst_truncate.moc"
