/*
 * Feeds hand-made input to the updater's functions one at a time and compares the results:
 * addresses and settings first, then the feed, the choice of a version, signatures, and last the
 * file that is saved. Where many inputs share one rule, a slot ending in _data lists them as rows
 * and Qt Test runs its partner once for each row. Tests that need files make their own temporary
 * folder, which is deleted when the test returns, so they do not depend on one another's files.
 */
#include "platform/updater/framework/AppcastParser.h"
#include "platform/updater/framework/DownloadStore.h"
#include "platform/updater/framework/SignatureCheck.h"
#include "platform/updater/framework/UpdaterConfig.h"
#include "support/Crypto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace updateframework;

// The updater's workings without network: configuration, feed, version
// order, signatures and the saving of a download.
class FrameworkTest : public QObject {
    Q_OBJECT

    static QByteArray feed(const QByteArray& items)
    {
        return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Releases</title>" + items
               + "</channel></rss>";
    }
    // The defaults describe an item that can be offered: an https download, a small length and a
    // signature. Tests change one part to see it refused; extra goes in before the enclosure.
    static QByteArray item(const QByteArray& version, const QByteArray& url = "https://dl.example/app.tar.gz",
                           const QByteArray& extra = {})
    {
        return "<item><title>Release " + version + "</title><version>" + version + "</version>" + extra
               + "<enclosure url=\"" + url + "\" length=\"10\" signature=\"c2ln\"/></item>";
    }

private slots:
    void httpsOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://updates.example/feed.xml" << true;
        // QUrl turns the scheme into lower case, so this is the same address as the row above.
        QTest::newRow("HTTPS upper case") << "HTTPS://updates.example/feed.xml" << true;
        QTest::newRow("http") << "http://updates.example/feed.xml" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://updates.example/feed.xml" << false;
        // The scheme is right but the part between the second and third slash, the host, is empty.
        QTest::newRow("no host") << "https:///feed.xml" << false;
        QTest::newRow("relative") << "feed.xml" << false;
        QTest::newRow("empty") << "" << false;
    }
    void httpsOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(IsHttpsUrl(QUrl(address)), accepted);
    }

    void configurationRefusesAnythingButHttps()
    {
        QTemporaryDir folder;
        // Each call replaces the whole file. The file closes as the lambda returns, so the text is
        // on disk before the next Read.
        const auto write = [&](const QByteArray& text) {
            QFile file(folder.filePath(QStringLiteral("updater.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        // Nothing has been written yet, so this is the case of a missing file.
        QVERIFY(UpdaterConfig::Read(folder.path()).error.contains(u"no configuration file"));
        write("[Feed]\nUrl=http://updates.example/feed.xml\n");
        QVERIFY(UpdaterConfig::Read(folder.path()).error.contains(u"must be an https:// address"));
        // An empty address has its own message, different from that for an address of the wrong
        // scheme.
        write("[Feed]\nUrl=\n");
        QVERIFY(UpdaterConfig::Read(folder.path()).error.contains(u"No update feed address"));
        write("[Feed]\nUrl=https://updates.example/feed.xml\n[Signature]\nPublicKey=key.pem\n");
        const UpdaterConfig config = UpdaterConfig::Read(folder.path());
        QVERIFY(config.error.isEmpty());
        QCOMPARE(config.feedUrl, QUrl(QStringLiteral("https://updates.example/feed.xml")));
        // A relative key file is looked for beside the configuration, not in the working
        // directory.
        QCOMPARE(config.publicKeyFile, folder.filePath(QStringLiteral("key.pem")));
    }

    // Downloads never land in the working directory: a relative folder, from
    // the settings or from the desktop's, gives way to the home folder.
    void downloadFolderIsAbsolute_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute setting") << QByteArray("/srv/dl") << QByteArray() << "/srv/dl";
        QTest::newRow("relative setting") << QByteArray("dl") << QByteArray() << QDir::homePath();
        // An empty expected value means that only absoluteness is checked, since the folder chosen
        // depends on the machine.
        QTest::newRow("relative desktop folders") << QByteArray() << QByteArray("rel/cfg") << QString();
    }
    void downloadFolderIsAbsolute()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("updater.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Feed]\nUrl=https://updates.example/feed.xml\n[Download]\nFolder=" + setting + "\n");
        // Closed by hand because file stays in scope: its text must be on disk before Read opens
        // it.
        file.close();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        if (!xdgConfigHome.isEmpty())
            qputenv("XDG_CONFIG_HOME", xdgConfigHome);
        const QString chosen = UpdaterConfig::Read(folder.path()).downloadFolder;
        // Put back before the checks, as a failed one returns at once and would leave the changed
        // variable to later tests.
        qputenv("XDG_CONFIG_HOME", saved);
        QVERIFY2(QDir::isAbsolutePath(chosen), qPrintable(chosen));
        if (!expected.isEmpty())
            QCOMPARE(chosen, expected);
    }

    void feedItemsAreRead()
    {
        // The first item fills in every field; the second has no display version and only plain
        // http addresses, to show what the parser does without them.
        const QByteArray xml = feed(
            "<item><title>Spring release</title><version>2.1.0</version>"
            "<displayVersion>2.1</displayVersion><releaseNotesLink>https://notes.example/2.1</releaseNotesLink>"
            "<pubDate>Mon, 01 Mar 2027</pubDate><description>Faster masks</description>"
            "<enclosure url=\"https://dl.example/t-2.1.tar.gz\" length=\"1234\" signature=\"QUJD\"/></item>"
            + item("2.0.7", "http://dl.example/plain.tar.gz",
                   "<releaseNotesLink>http://notes.example/2.0.7</releaseNotesLink>"));
        QString error;
        const auto appcast = ParseAppcast(xml, &error);
        QVERIFY2(appcast, qPrintable(error));
        QCOMPARE(appcast->title, QStringLiteral("Releases"));
        // An item whose addresses are dropped still counts; it is BestValidUpdate that passes it
        // over.
        QCOMPARE(appcast->items.size(), 2);
        const AppcastItem& first = appcast->items[0];
        QCOMPARE(first.title, QStringLiteral("Spring release"));
        QCOMPARE(first.versionString, QStringLiteral("2.1.0"));
        QCOMPARE(first.displayVersionString, QStringLiteral("2.1"));
        QCOMPARE(first.fileURL, QUrl(QStringLiteral("https://dl.example/t-2.1.tar.gz")));
        QCOMPARE(first.length, 1234);
        QCOMPARE(first.DSASignature, QStringLiteral("QUJD"));
        QCOMPARE(first.releaseNotesURL, QUrl(QStringLiteral("https://notes.example/2.1")));
        // Plain http addresses are dropped; the display version falls back.
        const AppcastItem& second = appcast->items[1];
        QVERIFY(second.fileURL.isEmpty());
        QVERIFY(second.releaseNotesURL.isEmpty());
        QCOMPARE(second.displayVersionString, QStringLiteral("2.0.7"));
    }

    void badFeedsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("{\"version\": \"9.9.9\"}");
        QTest::newRow("not rss") << QByteArray("<html><body>Hello</body></html>");
        QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>");
        // The wrapper takes 72 bytes before the first item, so 90 bytes end inside that item's
        // title, after "Relea".
        QTest::newRow("cut short") << feed(item("2.1.0")).left(90);
    }
    void badFeedsAreRefused()
    {
        QFETCH(QByteArray, xml);
        QString error;
        QVERIFY(!ParseAppcast(xml, &error));
        // Whatever the cause, the message starts the same way.
        QVERIFY(error.startsWith(u"The update feed cannot be read"));
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("patch") << "2.0.7" << "2.0.6" << true;
        QTest::newRow("equal") << "2.0.6" << "2.0.6" << false;
        QTest::newRow("older") << "2.0.5" << "2.0.6" << false;
        // Parts compare as numbers: 10 is above 9, though as text "2.0.10" would sort before
        // "2.0.9".
        QTest::newRow("two digits") << "2.0.10" << "2.0.9" << true;
        // The first differing part decides: 1 against 0 in second place, whatever the 99 after it.
        QTest::newRow("minor over patch") << "2.1" << "2.0.99" << true;
        // Text that is no version never counts as newer, so it cannot bring up an offer.
        QTest::newRow("not a version") << "latest" << "2.0.6" << false;
        QTest::newRow("empty") << "" << "2.0.6" << false;
    }
    void versionOrder()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(IsNewerVersion(candidate, current), newer);
    }

    void bestUpdateIsTheNewestThatCanBeOffered()
    {
        // Against 2.0.6, 2.0.5 is too old while 2.2.0 and 2.1.0 both qualify. The better one
        // stands between others, so taking simply the first or last item would fail.
        const auto appcast = ParseAppcast(
            feed(item("2.0.5") + item("2.2.0") + item("2.3.0", "http://dl.example/x")
                 + "<item><version>2.4.0</version><enclosure url=\"https://dl.example/y\" length=\"10\"/></item>"
                 + item("2.1.0")),
            nullptr);
        QVERIFY(appcast);
        // The last argument limits the download's length: the items' 10 fits within 1000 but not
        // within the 5 used below.
        const AppcastItem* best = BestValidUpdate(*appcast, QStringLiteral("2.0.6"), 1000);
        QVERIFY(best);
        // 2.3.0 has no https download and 2.4.0 no signature: neither is offered.
        QCOMPARE(best->versionString, QStringLiteral("2.2.0"));
        // With 2.2.0 installed, the remaining valid items are older, so the result is null.
        QVERIFY(!BestValidUpdate(*appcast, QStringLiteral("2.2.0"), 1000));
        QVERIFY(!BestValidUpdate(*appcast, QStringLiteral("2.0.6"), 5));  // too large
    }

    void signatures_data()
    {
        QTest::addColumn<bool>("rsa");
        QTest::newRow("Ed25519") << false;
        QTest::newRow("RSA-SHA256") << true;
    }
    void signatures()
    {
        QFETCH(bool, rsa);
        // The second key is of the same kind and perfectly readable, so a refusal with it can only
        // come from the signature not matching.
        const testcrypto::KeyPair key(rsa), other(rsa);
        const QByteArray data("the release archive");
        const QString signature = key.sign(data);
        QString error;
        QVERIFY2(VerifySignature(data, signature, key.publicPem(), &error), qPrintable(error));
        // One byte more in the data is enough to break the match.
        QVERIFY(!VerifySignature(data + '!', signature, key.publicPem(), &error));
        QCOMPARE(error, QStringLiteral("The signature does not match the download."));
        QVERIFY(!VerifySignature(data, signature, other.publicPem(), &error));
        // The blanks and the exclamation mark are outside the Base64 alphabet; this and a missing
        // signature are refused like a wrong one.
        QVERIFY(!VerifySignature(data, QStringLiteral("not base64 !"), key.publicPem(), &error));
        QVERIFY(!VerifySignature(data, QString(), key.publicPem(), &error));
        QVERIFY(!VerifySignature(data, signature, QByteArray(), &error));
        // An unreadable key is reported as such and not as a mismatch.
        QCOMPARE(error, QStringLiteral("The public key cannot be read."));
    }

    void weakRsaKeysAreRefused()
    {
        EVP_PKEY* weak = EVP_RSA_gen(1024);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, weak);
        char* data = nullptr;
        const QByteArray pem(data, int(BIO_get_mem_data(bio, &data)));
        BIO_free(bio);
        EVP_PKEY_free(weak);
        QString error;
        QVERIFY(!VerifySignature("x", QStringLiteral("QUJD"), pem, &error));
        // The signature would not match either, so the figure in the message is what shows that
        // the key's size was the reason.
        QVERIFY(error.contains(u"2048"));
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://dl.example/files/Tamblorin-2.1.tar.gz" << "Tamblorin-2.1.tar.gz";
        // Leading dots are removed, so the saved file is not a hidden one.
        QTest::newRow("hidden") << "https://dl.example/..bashrc" << "bashrc";
        // %2F decodes to a slash, giving "a/../b.sh"; only the part after the last slash is kept.
        QTest::newRow("encoded slash") << "https://dl.example/a%2F..%2Fb.sh" << "b.sh";
        // The blank and both quotes each become an underscore: two before "file", one after it.
        QTest::newRow("blanks and quotes") << "https://dl.example/my%20'file'.zip" << "my__file_.zip";
        // A path that ends in a slash has no last part, so a fixed name stands in.
        QTest::newRow("no name") << "https://dl.example/" << "update.download";
    }
    void downloadNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(SafeDownloadName(QUrl(url)), name);
    }

    void savingNeverOverwritesNorMakesExecutable()
    {
        QTemporaryDir folder;
        const QUrl url(QStringLiteral("https://dl.example/app.tar.gz"));
        QString error;
        const QString first = SaveDownload("one", url, folder.path(), &error);
        const QString second = SaveDownload("two", url, folder.path(), &error);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("app.tar.gz"));
        // The number goes before the last suffix only, hence "app.tar-2.gz" and not
        // "app-2.tar.gz".
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("app.tar-2.gz"));
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read after the second save, to prove that the first file kept its content.
        QCOMPARE(file.readAll(), QByteArray("one"));
        const auto executable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(!(QFile::permissions(second) & executable));
    }

    // A link of the download's name that leads nowhere is not followed: the
    // download would become a file wherever the link points.
    void savingNeverWritesThroughALink()
    {
        QTemporaryDir folder, elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("placed.sh"));
        // The target does not exist, so a plain existence check, which follows links, would report
        // the name as free.
        QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("app.tar.gz"))));
        QString error;
        const QString saved = SaveDownload("one", QUrl(QStringLiteral("https://dl.example/app.tar.gz")),
                                           folder.path(), &error);
        // The link counts as a taken name, so the download gets the next one, as it would beside a
        // real file.
        QCOMPARE(QFileInfo(saved).fileName(), QStringLiteral("app.tar-2.gz"));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("app.tar.gz"))).isSymLink());
    }
};

// Creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(FrameworkTest)
#include "tst_framework.moc"
