// The framework's Val, which reads the preferences file's numbers, the
// language code and the fields of version texts.
#include "platform/core/Val.h"

#include <QTest>

class TestVal : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
};

// Each row pairs a text with the number read from its start. Reading stops at the first character
// that cannot continue the number, and a text without a leading number gives 0.
void TestVal::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("one") << "1" << 1.0;
    QTest::newRow("two") << "2" << 2.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("leading number") << "2x" << 2.0;
    QTest::newRow("leading digits of a version field") << "3b" << 3.0;
    QTest::newRow("blanks") << "  1 " << 1.0;
    QTest::newRow("a line end after it") << "7\r" << 7.0;
    QTest::newRow("non-breaking space before it") << QStringLiteral("\u00A07") << 7.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // Blanks are skipped before the number but not after its sign, so no digit follows the sign
    // and the result is 0.
    QTest::newRow("blank after the sign") << "- 1" << 0.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("comma is no point") << "2,5" << 2.0;
    QTest::newRow("exponent") << "1e3x" << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // An e counts as an exponent only when digits follow; here the 3 before it stands.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    // Too large for a 32-bit int, yet exact in a double.
    QTest::newRow("huge") << "99999999999999" << 99999999999999.0;
}

void TestVal::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(platform::Val(text), value);
}

QTEST_APPLESS_MAIN(TestVal)
#include "tst_val.moc"
