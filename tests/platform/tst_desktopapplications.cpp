/*
 * Asks DesktopHasApplicationFor about PDF files while a shell script plays xdg-mime, and compares
 * both the verdict and the arguments the script was given. PATH is replaced for each run and
 * restored afterwards.
 */
#include "platform/core/DesktopApplications.h"
#include "support/StandInCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Whether the desktop has an application for a kind of file, asked of a
// stand-in xdg-mime on a PATH of the test's own.
class TestDesktopApplications : public QObject {
    Q_OBJECT

    QTemporaryDir bin_;
    QByteArray savedPath_;

    void putQuery(const QByteArray& body)
    {
        QVERIFY(WriteStandInCommand(bin_.path(), QStringLiteral("xdg-mime"),
                                    "echo \"$@\" > \"${0%/*}/asked\"\n" + body));
    }

private slots:
    void init()
    {
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin_.path()));
        // The folder is shared by all the runs, so a script or record left by an earlier one would
        // falsify the next.
        QFile::remove(QDir(bin_.path()).filePath(QStringLiteral("xdg-mime")));
        QFile::remove(QDir(bin_.path()).filePath(QStringLiteral("asked")));
    }
    void cleanup() { qputenv("PATH", savedPath_); }

    void noQueryToolTrustsTheDesktop() { QVERIFY(platform::DesktopHasApplicationFor(QStringLiteral("application/pdf"))); }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("an application") << QByteArray("echo org.gnome.Evince.desktop") << true;
        QTest::newRow("nothing named") << QByteArray("exit 0") << false;
        QTest::newRow("blank answer") << QByteArray("echo '  '") << false;
        QTest::newRow("failure without a name") << QByteArray("exit 4") << false;
        // read is built into the shell, so it needs nothing from the narrowed PATH. With no answer
        // in time the expected verdict is true, as with no tool at all.
        QTest::newRow("no answer in time") << QByteArray("read never") << true;
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, expected);
        putQuery(body);
        QCOMPARE(platform::DesktopHasApplicationFor(QStringLiteral("application/pdf")), expected);
        QFile asked(QDir(bin_.path()).filePath(QStringLiteral("asked")));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QCOMPARE(asked.readAll().trimmed(), QByteArray("query default application/pdf"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopApplications)
#include "tst_desktopapplications.moc"
