/*
 * Exercises the update check end to end: the program's module loads the plug-in, which reads
 * updater.ini, fetches the feed, fills its window and raises events that end up as rows in the
 * event log. initTestCase() builds the framework folder and starts the server, and the first test
 * loads the plug-in and brings up its window. Later tests reuse that plug-in and window, so their
 * order matters. A test that changes updater.ini or the main feed page puts it back at its end.
 */
#include "support/Crypto.h"
#include "support/HttpsServer.h"
#include "support/UpdateFixture.h"
#include "update/TSUUpdater.h"
#include "update/WEventLog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The real updater plug-in, loaded from a Sparkle.framework folder beside a
// stand-in executable folder, against an HTTPS server on 127.0.0.1 whose
// self-signed certificate the test makes.
class PluginTest : public QObject {
    Q_OBJECT

    UpdateFixture fixture_;
    // The downloads folder under this root is not made by the test, so the updater has to create
    // it.
    QTemporaryDir root_;
    HttpsServer server_;
    testcrypto::KeyPair signer_;
    QByteArray archive_ = QByteArray("release archive bytes ").repeated(100);

    QString framework() const { return root_.filePath(QStringLiteral("bin/Sparkle.framework")); }
    QString downloads() const { return root_.filePath(QStringLiteral("downloads")); }

    // Replaces updater.ini whole; the file closes on return, so the next check finds the full text
    // without the plug-in being loaded again. PublicKey and CaCertificates are bare names of files
    // that initTestCase() puts in the same folder. With trustServer false the Tls section is left
    // out.
    void writeConfig(const QString& feedUrl, bool trustServer = true)
    {
        QFile file(QDir(framework()).filePath(QStringLiteral("updater.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[Feed]\nUrl=" + feedUrl.toUtf8() + "\n[Signature]\nPublicKey=key.pem\n"
                          "[Download]\nFolder=" + downloads().toUtf8() + "\n";
        if (trustServer)
            text += "[Tls]\nCaCertificates=ca.pem\n";
        file.write(text);
    }

    // The display version is the first three characters, so 2.1.0 is expected as 2.1 in the log
    // and the window. Address and length describe archive_ whatever version or signature is passed
    // in, which lets a test pair the real archive with a wrong signature.
    QByteArray feed(const QString& version, const QString& signature) const
    {
        return "<rss version=\"2.0\"><channel><title>Releases</title><item><title>Release "
               + version.toUtf8() + "</title><version>" + version.toUtf8() + "</version>"
               + "<displayVersion>" + version.left(3).toUtf8() + "</displayVersion>"
               + "<enclosure url=\"" + server_.url(QStringLiteral("/Tamblorin-2.1.0.tar.gz")).toUtf8()
               + "\" length=\"" + QByteArray::number(archive_.size()) + "\" signature=\""
               + signature.toUtf8() + "\"/></item></channel></rss>";
    }

    // The window belongs to the plug-in, so it is looked up by object name. The result is null
    // until the plug-in has made it.
    static QWidget* updaterWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("UpdateFrameworkWindow"))
                return window;
        return nullptr;
    }
    static QString windowMessage()
    {
        QWidget* window = updaterWindow();
        return window ? window->findChild<QLabel*>(QStringLiteral("Message"))->text() : QString();
    }
    static QPushButton* downloadButton()
    {
        return updaterWindow()->findChild<QPushButton*>(QStringLiteral("Download"));
    }
    static QStringList rows()
    {
        QStringList lines;
        const QListWidget* list = WEventLog::Instance().List();
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // QDir gives an empty list for a folder that does not exist, so this also works before the
    // first download.
    static QStringList downloadedFiles(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files);
    }

private slots:
    void initTestCase()
    {
        // The version the feed is measured against: 2.1.0 counts as newer, 2.0.6 does not.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.6"));
        QVERIFY(QDir().mkpath(framework()));
        QVERIFY(QFile::copy(QStringLiteral(UPDATER_PLUGIN_FILE),
                            QDir(framework()).filePath(QStringLiteral("libSparkleUpdater.so"))));
        // A skip here makes Qt Test skip all the tests of the class, not just this function.
        if (!testcrypto::MakeServerCertificate(root_.path()))
            QSKIP("openssl could not make the test certificate");
        // The certificate is self-signed, so it serves as its own authority.
        QVERIFY(QFile::copy(root_.filePath(QStringLiteral("cert.pem")),
                            QDir(framework()).filePath(QStringLiteral("ca.pem"))));
        // This key.pem holds the public key for checking release signatures; the key.pem in root_
        // is another file and goes to the server.
        QFile key(QDir(framework()).filePath(QStringLiteral("key.pem")));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(signer_.publicPem());
        key.close();
        QVERIFY(server_.start(root_.filePath(QStringLiteral("cert.pem")),
                              root_.filePath(QStringLiteral("key.pem"))));
        server_.pages["/Tamblorin-2.1.0.tar.gz"] = archive_;
        server_.pages["/appcast.xml"] = feed(QStringLiteral("2.1.0"), signer_.sign(archive_));
        writeConfig(server_.url(QStringLiteral("/appcast.xml")));
        SparkleModule::SetExecutableFolder(root_.filePath(QStringLiteral("bin")));
    }

    void init()
    {
        // The event log is not cleared between tests. That is why several of them note
        // rows().size() first and look only at the rows added after it.
        fixture_.boxes.shown.clear();
        server_.requests.clear();
    }

    void checkAtStartFindsDownloadsAndSavesAVerifiedUpdate()
    {
        SparkleModule::CheckAtStart() = true;
        SparkleModule::InitSparkle();
        QVERIFY(SparkleModule::gSparkleOn);
        QVERIFY(SparkleModule::Sparkle);
        QCOMPARE(fixture_.texts(), QStringList{SparkleModule::StrWarningForUpdate});
        QVERIFY(MenuCheckUpdate()->isVisible());

        const QString signature = signer_.sign(archive_);
        // The answer comes over the network, so the rows are polled for. The comparison takes in
        // the whole log, so this test must run before any other that logs.
        QTRY_COMPARE(rows(), (QStringList{"didFinishLoadingAppcast", "didFindValidUpdate",
                                          "Title: Release 2.1.0", "Version: 2.1", "DSA Signature: " + signature}));
        QCOMPARE(server_.requests, QList<QByteArray>{"/appcast.xml"});
        QVERIFY(updaterWindow() && updaterWindow()->isVisible());
        QVERIFY(windowMessage().contains(u"Version 2.1 is available; you have version 2.0.6."));
        QVERIFY(downloadButton()->isVisible());
        QVERIFY(downloadedFiles(downloads()).isEmpty());  // nothing fetched before the user asks

        QTest::mouseClick(downloadButton(), Qt::LeftButton);
        // The test relies on this row coming after the file is saved, as it opens the file next
        // without waiting.
        QTRY_COMPARE(rows().last(), QStringLiteral("willInstallUpdate"));
        const QString saved = QDir(downloads()).filePath(QStringLiteral("Tamblorin-2.1.0.tar.gz"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), archive_);
        QVERIFY(!(QFile::permissions(saved) & (QFileDevice::ExeOwner | QFileDevice::ExeOther)));
        QVERIFY(windowMessage().contains(saved));
        QVERIFY(windowMessage().contains(u"has not been opened, run or installed"));
        QVERIFY(!WEventLog::Instance().isVisible());
    }

    // The signature covers the archive's bytes, so it can be checked only once they are fetched.
    // The feed is therefore accepted, the find is logged and the button appears; the refusal comes
    // after the click.
    void aBadSignatureIsNeverOffered()
    {
        // Changing the copy leaves archive_ alone. The signature is made with the right key but
        // over bytes starting with 'R', while the server still sends those starting with 'r'.
        QByteArray tampered = archive_;
        tampered[0] = 'R';
        server_.pages["/appcast.xml"] = feed(QStringLiteral("2.1.0"), signer_.sign(tampered));
        // An earlier test saved a file here, so the listing is compared with its former state and
        // not with an empty one.
        const QStringList before = downloadedFiles(downloads());
        const qsizetype logged = rows().size();

        SparkleModule::VerifieMiseAJour();
        QCOMPARE(fixture_.texts(), QStringList{SparkleModule::StrWarningForUpdate});
        QTRY_VERIFY(downloadButton()->isVisible());
        QTest::mouseClick(downloadButton(), Qt::LeftButton);
        QTRY_VERIFY(windowMessage().contains(u"failed its signature check"));
        QVERIFY(windowMessage().contains(u"nothing was saved"));
        QCOMPARE(downloadedFiles(downloads()), before);
        QCOMPARE(rows().mid(logged, 2), (QStringList{"didFinishLoadingAppcast", "didFindValidUpdate"}));
        QVERIFY(!rows().mid(logged).contains(QStringLiteral("willInstallUpdate")));
        server_.pages["/appcast.xml"] = feed(QStringLiteral("2.1.0"), signer_.sign(archive_));
    }

    void plainHttpFeedIsRefused()
    {
        writeConfig(server_.url(QStringLiteral("/appcast.xml")).replace(QStringLiteral("https:"),
                                                                         QStringLiteral("http:")));
        const qsizetype logged = rows().size();
        SparkleModule::VerifieMiseAJour();
        QTRY_VERIFY(windowMessage().contains(u"must be an https:// address"));
        // A request that must not happen cannot be polled for, so it gets a tenth of a second to
        // turn up.
        QTest::qWait(100);
        QVERIFY(server_.requests.isEmpty());
        QCOMPARE(rows().size(), logged);
        writeConfig(server_.url(QStringLiteral("/appcast.xml")));
    }

    void anUntrustedCertificateStopsTheCheck()
    {
        // Without the Tls section the self-signed certificate is unknown and the fetch fails
        // before a feed is read, so no event row is added.
        writeConfig(server_.url(QStringLiteral("/appcast.xml")), false);
        const qsizetype logged = rows().size();
        SparkleModule::VerifieMiseAJour();
        QTRY_VERIFY(windowMessage().contains(u"The update feed cannot be fetched"));
        QCOMPARE(rows().size(), logged);
        writeConfig(server_.url(QStringLiteral("/appcast.xml")));
    }

    void nothingNewer()
    {
        // The feed offers the version already running, so nothing is newer. The page stays on the
        // server for theWindowFollowsTheProgramsLanguage().
        server_.pages["/older.xml"] = feed(QStringLiteral("2.0.6"), signer_.sign(archive_));
        writeConfig(server_.url(QStringLiteral("/older.xml")));
        SparkleModule::VerifieMiseAJour();
        QTRY_COMPARE(rows().last(), QStringLiteral("updaterDidNotFindUpdate"));
        QVERIFY(windowMessage().contains(u"You have the newest version (2.0.6)."));
        writeConfig(server_.url(QStringLiteral("/appcast.xml")));
    }

    // The updater's window speaks the program's language, at once when the
    // language changes and in the messages of the next check.
    void theWindowFollowsTheProgramsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("message");
        QTest::newRow("French") << 1 << "Mise à jour du logiciel" << "Fermer"
                                << "Vous avez la version la plus récente (2.0.6).";
        QTest::newRow("German") << 2 << "Software-Update" << "Schließen"
                                << "Sie haben die neueste Version (2.0.6).";
        // English comes last so that the later tests run in language 0 again.
        QTest::newRow("English again") << 0 << "Software update" << "Close"
                                       << "You have the newest version (2.0.6).";
    }

    void theWindowFollowsTheProgramsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, close);
        QFETCH(QString, message);
        QVERIFY(updaterWindow());
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        auto* closeButton = updaterWindow()->findChild<QPushButton*>(QStringLiteral("Close"));
        QTRY_COMPARE(updaterWindow()->windowTitle(), title);
        QCOMPARE(closeButton->text(), close);

        writeConfig(server_.url(QStringLiteral("/older.xml")));
        const qsizetype logged = rows().size();
        SparkleModule::VerifieMiseAJour();
        // The data row before may have left updaterDidNotFindUpdate as the last line, so the log
        // must also have grown, or a stale message would be compared.
        QTRY_VERIFY(rows().size() > logged && rows().last() == u"updaterDidNotFindUpdate");
        QCOMPARE(windowMessage(), message);
        writeConfig(server_.url(QStringLiteral("/appcast.xml")));
    }

    void quietCheckRaisesTheEventsOnly()
    {
        updaterWindow()->hide();
        const qsizetype logged = rows().size();
        SparkleModule::Sparkle->checkForUpdateInformation();
        // Five rows are due: feed loaded, update found, then title, version and signature. The
        // find is thus at logged + 1.
        QTRY_COMPARE(rows().size(), logged + 5);
        QCOMPARE(rows()[logged + 1], QStringLiteral("didFindValidUpdate"));
        QVERIFY(!updaterWindow()->isVisible());
    }

    void noNetworkOnDemand()
    {
        fixture_.connected = false;
        SparkleModule::VerifieMiseAJour();
        QCOMPARE(fixture_.texts(), QStringList{SparkleModule::StrNotWebConnected});
        QTest::qWait(100);
        QVERIFY(server_.requests.isEmpty());
        // Unlike the other settings, the network state is not reset by init(), so it is put back
        // here.
        fixture_.connected = true;
    }

    void eventLogLinesGoToTheDebugLogFirst()
    {
        // A message handler is a plain function pointer, so the lambda can capture nothing and
        // reaches the local list through this static pointer.
        static QList<QPair<QString, int>>* seen = nullptr;
        QList<QPair<QString, int>> lines;
        seen = &lines;
        const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtDebugMsg)
                *seen << qMakePair(text, WEventLog::Instance().List()->count());
        });
        const int start = WEventLog::Instance().List()->count();
        TSUUpdater& updater = *SparkleModule::Sparkle;
        updateframework::AppcastItem item;
        item.versionString = QStringLiteral("2.2.0");
        // The handlers are called directly, with no feed involved. Only versionString is set and
        // the Version row still comes out blank, because that row shows the display version.
        updater.Event_didFindValidUpdate(item);  // every field empty
        updater.Event_updaterDidNotFindUpdate();
        updater.Event_willInstallUpdate(item);
        updater.Event_didFinishLoadingAppcast({});
        // Put back before the first comparison: a failing one returns from the function, and the
        // handler would go on writing to a list that is gone.
        qInstallMessageHandler(previous);

        const QStringList expected{"didFindValidUpdate", "Title: ", "Version: ", "DSA Signature: ",
                                   "updaterDidNotFindUpdate", "willInstallUpdate", "didFinishLoadingAppcast"};
        QCOMPARE(rows().mid(start), expected);
        QCOMPARE(lines.size(), expected.size());
        for (int k = 0; k < lines.size(); ++k) {
            QCOMPARE(lines[k].first, expected[k]);
            // If the log had 20 rows at the start, the first line must be logged at 20 and the
            // second at 21; adding the row first would give 21 and 22.
            QCOMPARE(lines[k].second, start + k);  // not yet a row when it was logged
        }
        QVERIFY(!WEventLog::Instance().isVisible());
    }

    void aClosedLogStartsAFreshList()
    {
        WEventLog::Instance().close();
        // The closed log may go away only after the event loop has run, so this waits until
        // Existing() finds none. The next event then starts a new log holding just its own row.
        QVERIFY(QTest::qWaitFor([] { return WEventLog::Existing() == nullptr; }));
        SparkleModule::Sparkle->Event_updaterDidNotFindUpdate();
        QCOMPARE(rows(), QStringList{"updaterDidNotFindUpdate"});
        QVERIFY(!WEventLog::Instance().isVisible());
    }
};

QTEST_MAIN(PluginTest)
#include "tst_plugin.moc"
