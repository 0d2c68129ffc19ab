/*
 * Checks the one AboutDlg instance against exact positions, texts and link addresses. Tests that
 * need the window on screen go through showAbout, which arms a driver, enters the modal loop and
 * copies values out while the window is visible; the comparisons follow once it has closed.
 * Language, network state and IP address are shared with the application, so a test that changes
 * them affects the ones after it unless it puts them back. Handlers at QDesktopServices catch the
 * link addresses, and replaceable sources stand in for the machine's network interfaces.
 */
#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/AppVersion.h"
#include "app/shell/LinkLabel.h"
#include "app/shell/NetworkInfo.h"
#include "localisation/RiravBasic.h"
#include "platform/core/NetworkInterfaces.h"
#include "support/IconCheck.h"
#include "shared/ModalDriver.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>

// Lets a QList of this struct travel through a QTest data column and QFETCH in the network test.
Q_DECLARE_METATYPE(platform::NetworkInterfaceInfo)

// Records the addresses that the links hand to the system.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Grows over the whole run; a test that counts entries must clear it first.
    QList<QUrl> opened;
public slots:
    // Must stay a slot: setUrlHandler finds it by the name "open" at run time, so renaming it
    // breaks the links without a compile error.
    void open(const QUrl& url) { opened << url; }
};

// The About window: its texts in each language, its layout online and
// offline, its links, and the network routine that feeds it.
class AboutDlgTest : public QObject {
    Q_OBJECT

    UrlRecorder recorder_;
    // The application's own shared state, not a copy: GetNetworkInterface writes its results here
    // and the window shows IPAdress from it.
    AppShared& app_ = App();

    static void setLanguage(int language)
    {
        // Langage has to be set first, since SetLangage takes no argument and loads the texts for
        // the language it finds there.
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
    }

    // Shows the window modally; act runs while it is shown, then OK closes it.
    static void showAbout(std::function<void(AboutDlg&)> act)
    {
        // The driver is armed before ShowModal, because that call does not return until the window
        // is closed. The answer object stays in scope for the whole modal loop.
        const auto answer = WhenModalAppears([act](QWidget*) {
            AboutDlg& dialog = AboutDlg::Instance();
            act(dialog);
            // act may have closed the window itself; OK is clicked only if it is still up.
            if (dialog.isVisible())
                dialog.PBOk()->click();
        });
        AboutDlg::Instance().ShowModal();
    }

    // Only replaces the two sources, which hold copies of the arguments and stay in force after
    // the return. Neither the shared state nor the window changes until
    // NetworkInfo::GetNetworkInterface runs.
    static void setNetwork(QList<platform::NetworkInterfaceInfo> interfaces, bool connected)
    {
        platform::SetNetworkInterfacesSource([interfaces] { return interfaces; });
        platform::SetNetworkConnectedSource([connected] { return connected; });
    }

    // The places of everything below the site lines, in one list, so that two states of the window
    // can be compared at once: four label tops, the button's top and height, then the window's
    // height.
    static QList<int> lowerTops(const AboutDlg& dialog)
    {
        return {dialog.STemailTo()->y(), dialog.STmailName()->y(), dialog.STSystem()->y(),
                dialog.STSystemName()->y(), dialog.PBOk()->y(), dialog.PBOk()->height(),
                dialog.height()};
    }

private slots:
    void initTestCase()
    {
        SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
        // Sends these schemes to recorder_, so that clicking a link in a test starts no browser or
        // mail program.
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder_, "open");
        // Registered before the first setLanguage, so that this switch already reaches the
        // window's routines.
        AboutDlg::RegisterLanguageRoutines();
        setLanguage(0);
        // A fixed address, so that the address line expected in textsPerLanguage does not depend
        // on the machine.
        app_.IPAdress = QStringLiteral("192.168.1.20");
    }

    void cleanupTestCase()
    {
        // The handlers point at recorder_, a member of this test object, so they are taken off
        // before it goes.
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        AboutDlg::UnregisterLanguageRoutines();
        platform::SetNetworkInterfacesSource(nullptr);
        platform::SetNetworkConnectedSource(nullptr);
    }

    void layout()
    {
        AboutDlg& dialog = AboutDlg::Instance();
        QCOMPARE(&dialog, &AboutDlg::Instance());
        // The blocks are centred in this width: 20 + 302 + 20 for the wide lines, 107 + 128 + 107
        // for the picture and 41 + 260 + 41 for the site lines all give 342.
        QCOMPARE(dialog.width(), 342);
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.ImageWell1()->geometry(), QRect(107, 15, 128, 128));
        QVERIFY(!dialog.ImageWell1()->pixmap().isNull());
        QVERIFY(IconBlendsWithWindow(*dialog.ImageWell1(), dialog));
        QCOMPARE(dialog.STLocalIP()->geometry(), QRect(20, 155, 302, 20));
        QCOMPARE(dialog.STVersion()->geometry(), QRect(20, 178, 302, 20));
        QCOMPARE(dialog.STCopyright()->geometry(), QRect(20, 200, 302, 20));
        QCOMPARE(dialog.EFAbout()->geometry(), QRect(20, 234, 302, 89));
        QCOMPARE(dialog.STUpdate()->geometry(), QRect(41, 335, 260, 20));
        QCOMPARE(dialog.STURL()->geometry(), QRect(41, 357, 260, 20));
        QCOMPARE(dialog.STURL()->text(), QStringLiteral("Pellandrie"));
        QCOMPARE(dialog.STURL()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(dialog.STmailName()->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(dialog.STURL()->font().underline());
        QCOMPARE(dialog.STURL()->palette().color(QPalette::WindowText), QColor(0x0000FF));
        QCOMPARE(dialog.EFAbout()->palette().color(QPalette::Base), QColor(0xCBFCEA));
        // The text can be typed into; typedTextGoesAtTheNextShowing covers what becomes of such
        // typing.
        QVERIFY(!dialog.EFAbout()->isReadOnly());
        QCOMPARE(dialog.PBOk()->text(), QStringLiteral("Ok"));
        QVERIFY(dialog.PBOk()->isDefault());
        QVERIFY(!dialog.STSystemName()->text().isEmpty());

        QList<int> shown;
        showAbout([&](AboutDlg& about) { shown = lowerTops(about); });
        // The last three belong together: the button starts at 477 and is 20 high, so it ends at
        // 497, and a margin of 20 gives the window height of 517.
        QCOMPARE(shown, QList<int>({377, 395, 420, 445, 477, 20, 517}));
        // The same however often it runs.
        dialog.Init();
        // A second call would show up any offset that Init adds to the current positions instead
        // of setting them afresh.
        dialog.Init();
        QCOMPARE(lowerTops(dialog), shown);
    }

    void textsPerLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("emailTo");
        QTest::addColumn<QString>("aboutStart");
        // The expected strings are the program's own texts, spelling included; aboutStart holds
        // only the beginning of the long text, which is compared in full with
        // RiravBasic::AboutStr.
        QTest::newRow("English") << 0 << "About Tamblorin..." << "Local IP adress:192.168.1.20"
                                 << "For updates, visit the site:"
                                 << "Suggestions and comments, write to:"
                                 << "     Tamblorin is an utility";
        QTest::newRow("French") << 1 << "À propos de Tamblorin..."
                                << "Adresse IP locale:192.168.1.20"
                                << "Pour les mises à jour visiter le site:"
                                << "Suggestions et remarques, écrivez à:"
                                << "     Tamblorin est un utilitaire";
        QTest::newRow("German") << 2 << "Über Tamblorin..." << "lokale IP-Adresse:192.168.1.20"
                                << "Für die Aktualisierung besuchen der Website:"
                                << "Anregungen und Anmerkungen schreiben Sie bitte an:"
                                << "   Tamblorin ist ein Werkzeug";
    }

    void textsPerLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, address);
        QFETCH(QString, update);
        QFETCH(QString, emailTo);
        QFETCH(QString, aboutStart);
        setLanguage(language);
        // Filled while the window is up and checked afterwards, because a failing QCOMPARE inside
        // the lambda would leave only the lambda and let the test run on. The indexes below follow
        // the order of the insertions.
        QStringList seen;
        showAbout([&](AboutDlg& dialog) {
            seen << dialog.windowTitle() << dialog.STLocalIP()->text() << dialog.STUpdate()->text()
                 << dialog.STemailTo()->text() << dialog.EFAbout()->toPlainText()
                 << dialog.STVersion()->text() << dialog.STCopyright()->text()
                 << dialog.STmailName()->text();
        });
        // Comes before any indexing: had the lambda never run, the list would be empty and seen[0]
        // out of range.
        QCOMPARE(seen.size(), 8);
        QCOMPARE(seen[0], title);
        QCOMPARE(seen[1], address);
        QCOMPARE(seen[2], update);
        QCOMPARE(seen[3], emailTo);
        QVERIFY2(seen[4].startsWith(aboutStart), qPrintable(seen[4]));
        QCOMPARE(seen[4], RiravBasic::AboutStr);
        QCOMPARE(seen[5], RiravBasic::STVersionText + AppVersion::LongVersion());
        QCOMPARE(seen[6], RiravBasic::STCopyrightText);
        QCOMPARE(seen[7], RiravBasic::STmailName);
        QVERIFY(!seen[7].isEmpty());
        // The other tests compare with English texts, so the language goes back to 0.
        setLanguage(0);
    }

    // While hidden, the contact invitation follows at once; the rest waits
    // for the next showing.
    void languageSwitchedWhileHidden()
    {
        AboutDlg& dialog = AboutDlg::Instance();
        // An English showing first, so that the title checked below is known to come from it and
        // not from an earlier test.
        showAbout([](AboutDlg&) {});
        setLanguage(1);
        QCOMPARE(dialog.STemailTo()->text(), QStringLiteral("Suggestions et remarques, écrivez à:"));
        // Still the English title although the language is now French: the title is only rebuilt
        // when the window is shown.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Tamblorin..."));
        QString title;
        showAbout([&](AboutDlg& shown) { title = shown.windowTitle(); });
        QCOMPARE(title, QStringLiteral("À propos de Tamblorin..."));
        setLanguage(0);
    }

    void typedTextGoesAtTheNextShowing()
    {
        showAbout([](AboutDlg& dialog) {
            QTest::keyClicks(dialog.EFAbout(), QStringLiteral("scribble"));
        });
        // Closing only hides the shared instance, so the typed word is still there; it is the next
        // showing that puts AboutStr back.
        QVERIFY(AboutDlg::Instance().EFAbout()->toPlainText().contains(u"scribble"));
        QString text;
        showAbout([&](AboutDlg& dialog) { text = dialog.EFAbout()->toPlainText(); });
        QCOMPARE(text, RiravBasic::AboutStr);
    }

    void linksOpenAndTheWindowStays_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("site") << false;
        QTest::newRow("mail") << true;
    }

    void linksOpenAndTheWindowStays()
    {
        QFETCH(bool, mail);
        // Drops addresses recorded by the row before, so that the count of 1 below belongs to this
        // click.
        recorder_.opened.clear();
        bool stillShown = false;
        showAbout([&](AboutDlg& dialog) {
            QWidget* link = mail ? static_cast<QWidget*>(dialog.STmailName()) : dialog.STURL();
            QTest::mouseClick(link, Qt::LeftButton);
            // Read inside the modal loop, since showAbout closes the window as soon as this lambda
            // returns.
            stillShown = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
        });
        QVERIFY(stillShown);
        QCOMPARE(recorder_.opened.size(), 1);
        const QUrl expected(mail ? RiravBasic::ZarvoSiteMail : RiravBasic::ZarvoSiteURL);
        QCOMPARE(recorder_.opened.first(), expected);
        QCOMPARE(recorder_.opened.first().scheme(), mail ? QStringLiteral("mailto")
                                                        : QStringLiteral("https"));
    }

    void network_data()
    {
        using Info = platform::NetworkInterfaceInfo;
        QTest::addColumn<QList<Info>>("interfaces");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("linksShown");
        // What the three fields hold when there is no usable address, in the order IP address, MAC
        // address, subnet mask.
        const QStringList placeholders{"???.???.???.???", "XX:XX:XX:XX:XX:XX", "XXX.XXX.XXX.0"};
        QTest::newRow("second interface has the address")
            << QList<Info>{{"0.0.0.0", "AA:AA:AA:AA:AA:AA", "0.0.0.0"},
                           {"10.0.0.7", "02:42:AC:11:00:02", "255.255.0.0"},
                           {"10.0.0.8", "02:42:AC:11:00:03", "255.0.0.0"}}
            << true << QStringList{"10.0.0.7", "02:42:AC:11:00:02", "255.255.0.0"} << true;
        QTest::newRow("no interface, connected") << QList<Info>{} << true << placeholders << true;
        QTest::newRow("no interface, offline") << QList<Info>{} << false << placeholders << false;
        // The site lines depend on the connection alone: with no usable address but a connection,
        // the placeholders appear and the links stay.
        QTest::newRow("only 0.0.0.0")
            << QList<Info>{{"0.0.0.0", "AA:AA:AA:AA:AA:AA", "0.0.0.0"}} << true << placeholders
            << true;
        // The reverse case: offline, even a good address is replaced by the placeholders.
        QTest::newRow("address but offline")
            << QList<Info>{{"10.0.0.7", "02:42:AC:11:00:02", "255.255.0.0"}} << false
            << placeholders << false;
    }

    void network()
    {
        QFETCH(QList<platform::NetworkInterfaceInfo>, interfaces);
        QFETCH(bool, connected);
        QFETCH(QStringList, expected);
        QFETCH(bool, linksShown);
        setNetwork(interfaces, connected);
        NetworkInfo::GetNetworkInterface(app_);
        QCOMPARE(QStringList({app_.IPAdress, app_.MACAdress, app_.SubnetMask}), expected);
        AboutDlg& dialog = AboutDlg::Instance();
        QVERIFY(!dialog.isVisible());
        // isHidden rather than isVisible, because the window itself is not shown here and
        // isVisible would be false for its children in either case.
        QCOMPARE(!dialog.STURL()->isHidden(), linksShown);
        QCOMPARE(!dialog.STUpdate()->isHidden(), linksShown);
    }

    // Offline the site lines go, and nothing below them moves.
    void offlineKeepsThePlaces()
    {
        // Both halves use an empty interface list, so the connection is the only thing that
        // differs between the two measurements.
        setNetwork({}, true);
        NetworkInfo::GetNetworkInterface(app_);
        QList<int> online, offline;
        bool linkShown = false;
        showAbout([&](AboutDlg& dialog) { online = lowerTops(dialog); });
        setNetwork({}, false);
        NetworkInfo::GetNetworkInterface(app_);
        QString address;
        showAbout([&](AboutDlg& dialog) {
            offline = lowerTops(dialog);
            linkShown = dialog.STURL()->isVisible() || dialog.STUpdate()->isVisible();
            address = dialog.STLocalIP()->text();
        });
        QCOMPARE(offline, online);
        QVERIFY(!linkShown);
        QCOMPARE(address, QStringLiteral("Local IP adress:???.???.???.???"));
        // Brings back the site lines and then the fixed address, which GetNetworkInterface has
        // just overwritten with the placeholder.
        setNetwork({}, true);
        NetworkInfo::GetNetworkInterface(app_);
        app_.IPAdress = QStringLiteral("192.168.1.20");
    }

    // The system's own list never holds the loopback or an interface that is down.
    void systemInterfacesSkipTheLoopback()
    {
        // Without a source of the test's own, NetworkInterfaces asks the system. A machine with no
        // interface up gives an empty list, which passes as well.
        platform::SetNetworkInterfacesSource(nullptr);
        for (const platform::NetworkInterfaceInfo& info : platform::NetworkInterfaces()) {
            QVERIFY(info.ipAddress != u"127.0.0.1");
            QVERIFY(info.ipAddress != u"::1");
        }
    }

    // Runs only on request. It writes one PNG per language, numbered as in Langage: aboutdlg-0.png
    // and aboutdlg-1.png.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("TAMBLORIN_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set TAMBLORIN_SCREENSHOT_DIR to keep a picture of the window");
        // A made-up network, so that the pictures do not vary with the machine they are taken on.
        setNetwork({{"192.168.1.20", "02:42:AC:11:00:02", "255.255.255.0"}}, true);
        NetworkInfo::GetNetworkInterface(app_);
        for (int language : {0, 1}) {
            setLanguage(language);
            showAbout([&](AboutDlg& dialog) {
                dialog.grab().save(QStringLiteral("%1/aboutdlg-%2.png").arg(folder).arg(language));
            });
        }
        setLanguage(0);
    }
};

// Real widgets are shown, so the test needs the QApplication that this macro creates.
QTEST_MAIN(AboutDlgTest)
#include "tst_aboutdlg.moc"
