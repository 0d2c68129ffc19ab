// The page drawer and the importer's decoder never outlive what started them:
// they end with it, however it ends, and after the lifetime it gives them.
#include "support/PictureFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace picturefiles;

namespace {

// The lifetime the tests give a helper they start themselves.
constexpr int kLifetimeSeconds = 1;

// The processes of that program running on that file.
QStringList helpersOn(const QString& program, const QString& file)
{
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.size() >= 2 && arguments[0] == program.toLocal8Bit()
            && arguments.contains(file.toLocal8Bit()))
            found += pid;
    }
    return found;
}

// Seconds of decoding: 50 megapixels and no lower resolution to decode instead.
QByteArray slowJp2()
{
    return Jp2Codestream(8660, 5774, 0);
}

QByteArray slowPdf()
{
    // Minutes of drawing.
    return PdfOfContent(QByteArray("0 0 612 792 re f\n").repeated(600000), true);
}

} // namespace

class HelperLifetimeTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_, temp_;

private slots:
    void endsWithTheLoader_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QString drawer = QStringLiteral(TAMBLORIN_PDF_PAGE_DRAWER);
        const QString decoder = QStringLiteral(TAMBLORIN_IMPORTER_DECODER);
        QTest::newRow("drawer, loader ended") << int(SIGTERM) << drawer << "slow.pdf" << slowPdf();
        QTest::newRow("drawer, loader killed") << int(SIGKILL) << drawer << "slow.pdf" << slowPdf();
        QTest::newRow("decoder, loader ended") << int(SIGTERM) << decoder << "slow.jp2" << slowJp2();
        QTest::newRow("decoder, loader killed") << int(SIGKILL) << decoder << "slow.jp2" << slowJp2();
    }

    void endsWithTheLoader()
    {
        QFETCH(int, signal);
        QFETCH(QString, helper);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString file = Write(dir_.path(), QString::number(signal) + name, bytes);
        QProcess loader;
        // Killed, the loader cannot remove its helper's folder: it lands here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp_.path());
        loader.setProcessEnvironment(environment);
        loader.start(QStringLiteral(TAMBLORIN_LOAD_CHILD),
                     {QStringLiteral(TAMBLORIN_PDF_PAGE_DRAWER), QStringLiteral(TAMBLORIN_IMPORTER_DECODER), file});
        QVERIFY(loader.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!helpersOn(helper, file).isEmpty(), 10000);

        ::kill(pid_t(loader.processId()), signal);
        QVERIFY(loader.waitForFinished(10000));
        // At once, well before the end of the helper's own lifetime.
        QTRY_VERIFY_WITH_TIMEOUT(helpersOn(helper, file).isEmpty(), 5000);
    }

    void keepsADeadlineOfItsOwn_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("page drawer") << TAMBLORIN_PDF_PAGE_DRAWER << "slow.pdf" << slowPdf();
        QTest::newRow("importer's decoder") << TAMBLORIN_IMPORTER_DECODER << "slow.jp2" << slowJp2();
    }

    void keepsADeadlineOfItsOwn()
    {
        // Started by a parent that never stops it, it stops itself at the end
        // of the lifetime it was given.
        QFETCH(QString, helper);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QProcess child;
        child.start(helper, {QStringLiteral("--lifetime"), QString::number(kLifetimeSeconds),
                             Write(dir_.path(), name, bytes)});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(kLifetimeSeconds * 1000 * 5));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_MAIN(HelperLifetimeTest)
#include "tst_helperlifetime.moc"
