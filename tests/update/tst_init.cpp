/*
 * Runs the update start-up and the check on demand against an executable folder where the
 * framework is absent, the folder itself is gone, or the plug-in file cannot be loaded. Each test
 * sets up that state, calls into SparkleModule and compares the whole list of messages the fixture
 * recorded, so an extra message fails it too. The tests share one temporary folder, and init()
 * puts language, network and folder path back before each run.
 */
#include "support/UpdateFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Loading the update framework when it is missing or broken, and the checks
// on demand that follow. (The real plug-in is loaded in tst_plugin: once
// loaded it stays for the process.)
class InitTest : public QObject {
    Q_OBJECT

    UpdateFixture fixture_;
    // Qt Test runs the slots in declared order. pluginThatFailsToLoad() leaves a Sparkle.framework
    // folder in here, so missingFrameworkFolder() has to stay ahead of it.
    QTemporaryDir executableFolder_;

private slots:
    void init()
    {
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        fixture_.boxes.shown.clear();
        fixture_.networkRefreshes = 0;
        fixture_.connected = true;
        SparkleModule::SetExecutableFolder(executableFolder_.path());
    }

    void missingFrameworkFolder_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("initError");
        QTest::newRow("English") << 0 << QStringLiteral("Failed to initialize Sparkle");
        QTest::newRow("French") << 1 << QStringLiteral("Echec à l'initialisation de Sparkle");
        QTest::newRow("German") << 2 << QStringLiteral("Fehler bei der Initialisierung von Sparkle");
    }
    void missingFrameworkFolder()
    {
        QFETCH(int, language);
        QFETCH(QString, initError);
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();

        SparkleModule::CheckAtStart() = true;
        SparkleModule::InitSparkle();
        QCOMPARE(fixture_.texts(), QStringList{initError});
        QVERIFY(!SparkleModule::gSparkleOn);
        QVERIFY(!SparkleModule::Sparkle);
        QVERIFY(MenuCheckUpdate()->isVisible());

        // The start-up message is dropped, so the next comparison shows that the check on demand
        // warns first and then tries, and fails, to initialize again.
        fixture_.boxes.shown.clear();
        SparkleModule::VerifieMiseAJour();
        QCOMPARE(fixture_.texts(), (QStringList{SparkleModule::StrWarningForUpdate, initError}));
        QCOMPARE(fixture_.networkRefreshes, 1);
    }

    void executableFolderNotFound()
    {
        SparkleModule::SetExecutableFolder(executableFolder_.filePath(QStringLiteral("gone")));
        SparkleModule::CheckAtStart() = true;
        SparkleModule::InitSparkle();
        QCOMPARE(fixture_.texts(), QStringList{"Nil folder item"});
        QVERIFY(!SparkleModule::gSparkleOn);
        QVERIFY(!SparkleModule::Sparkle);
    }

    void withoutNetworkOnlyTheOfflineMessage()
    {
        // With no network the check ends before the warning and before any refresh, so the count
        // stays at the 0 set by init().
        fixture_.connected = false;
        SparkleModule::VerifieMiseAJour();
        QCOMPARE(fixture_.texts(), QStringList{QStringLiteral(
                                       "You are not connected to a network.") + RiravBasic::EndOfLine()
                                   + QStringLiteral("You cannot check for update...")});
        QCOMPARE(fixture_.networkRefreshes, 0);
    }

    void pluginThatFailsToLoad_data()
    {
        QTest::addColumn<QByteArray>("content");
        // An empty array means that no file is written; the other row writes a shell script under
        // the library's name.
        QTest::newRow("no plug-in in the folder") << QByteArray();
        QTest::newRow("not a library") << QByteArray("#!/bin/sh\necho not a plug-in\n");
    }
    void pluginThatFailsToLoad()
    {
        QFETCH(QByteArray, content);
        const QDir folder(executableFolder_.path());
        QVERIFY(folder.mkpath(QStringLiteral("Sparkle.framework")));
        const QString plugin = folder.filePath(QStringLiteral("Sparkle.framework/libSparkleUpdater.so"));
        QFile::remove(plugin);
        if (!content.isEmpty()) {
            // The inner block closes the file, and so writes it out, before InitSparkle() tries to
            // load it.
            QFile file(plugin);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        SparkleModule::CheckAtStart() = true;
        SparkleModule::InitSparkle();
        QCOMPARE(fixture_.texts(), QStringList{QStringLiteral("Failed to initialize Sparkle")});
        QVERIFY(!SparkleModule::gSparkleOn);
        QVERIFY(!SparkleModule::Sparkle);
        QVERIFY(MenuCheckUpdate()->isVisible());
    }
};

QTEST_MAIN(InitTest)
#include "tst_init.moc"
