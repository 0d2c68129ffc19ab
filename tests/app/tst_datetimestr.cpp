#include "app/shell/AppObject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QtTest>

// The date and time text in the system's formats, on a German system: the
// kind chooses the date format in any letter case; the time is always long.
class DateTimeStrTest : public QObject {
    Q_OBJECT

    const QDateTime moment_{QDate(2026, 12, 26), QTime(14, 5, 9)};

private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");  // "" when nothing is given
        QTest::newRow("LONG") << "LONG" << "Samstag, 26. Dezember 2026";
        QTest::newRow("long") << "long" << "Samstag, 26. Dezember 2026";
        QTest::newRow("Short") << "Short" << "26.12.26";
        QTest::newRow("SHORT") << "SHORT" << "26.12.26";
        QTest::newRow("medium") << "MEDIUM" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("padded") << " LONG" << "";
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        const QString text = AppObject::GetDateTimeStr(kind, moment_);
        if (date.isEmpty()) {
            QCOMPARE(text, QString());
            return;
        }
        const QString longTime = QLocale::system().toString(moment_.time(), QLocale::LongFormat);
        QVERIFY2(longTime.startsWith(QStringLiteral("14:05:09")), qPrintable(longTime));
        QCOMPARE(text, date + u' ' + longTime);
    }

    void currentMoment()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QString text = AppObject::GetDateTimeStr(QStringLiteral("short"));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(text == AppObject::GetDateTimeStr(QStringLiteral("SHORT"), before)
                     || text == AppObject::GetDateTimeStr(QStringLiteral("SHORT"), after),
                 qPrintable(text));
    }
};

int main(int argc, char** argv)
{
    // The system's formats are read from the environment when first asked for.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    DateTimeStrTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datetimestr.moc"
