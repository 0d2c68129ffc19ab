/*
 * Runs the program's start-up against a fake main window and recorded message boxes, then reads
 * the outcome from App(), the menus and the preferences file on disk. Each AppObject receives a
 * factory that builds the window and gives it the menu bar, and Event_Open does the work being
 * checked. App() exists apart from the AppObject of a test, so whatever a test installs there must
 * be taken out again.
 */
#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "app/shell/AppVersion.h"
#include "app/shell/HiddenWindows.h"
#include "app/shell/MainMenuBar.h"
#include "localisation/AutoLangModule.h"
#include "support/ConfigFolder.h"
#include "support/FakeMainWindow.h"
#include "support/FakeMessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The open handler: title, preferences location and first file, the hidden
// items and windows, the reduced-canvas warning, documents that wait for it.
class StartupTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;

    QString prefsFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/Pellandrie");
    }

private slots:
    // Qt Test calls this before every data row too, so the second row of openHandler also starts
    // without a preferences file. The exact comparison of the file's lines relies on that.
    void init() { QDir(prefsFolder()).removeRecursively(); }

    void titleOfTheApplication()
    {
        QCOMPARE(AppVersion::FullName(2, 1, 0, 7), QStringLiteral("Tamblorin  Version 2.1.0 (Build 7)"));
    }

    void openHandler_data()
    {
        QTest::addColumn<int>("canvas");
        QTest::newRow("tall screen") << 512;
        QTest::newRow("low screen") << 462;
    }

    void openHandler()
    {
        QFETCH(int, canvas);
        // Stays null until AppObject calls the factory, which sets it through the captured
        // reference. The canvas size is set before the window is handed over, so the open handler
        // already meets the row's value.
        FakeMainWindow* window = nullptr;
        AppObject app([&](QMenuBar* bar) {
            window = new FakeMainWindow;
            window->canvasSize = canvas;
            window->SetMenuBar(bar);
            return window;
        });
        // Must exist before Event_Open, because the low screen's warning comes up during that
        // call.
        FakeMessageBoxes boxes;
        app.Event_Open();

        QCOMPARE(window->shown, 1);
        QCOMPARE(window->title, App().AppFullName);
        QVERIFY(App().AppFullName.startsWith(QStringLiteral("Tamblorin  Version ")));
        QVERIFY(App().AppFullName.endsWith(QStringLiteral(")")));
        QVERIFY(!MenuTools()->isVisible());
        QVERIFY(!MenuShowHideTools()->isVisible());
        QVERIFY(!MenuOpenRecent()->isVisible());
        QVERIFY(!SplashScreen::Instance().isVisible());
        QVERIFY(!Tools::Instance().isVisible());
        QCOMPARE(Tools::Instance().width(), 85);
        QCOMPARE(App().MenuBarHeight, 20);
        QCOMPARE(App().Scale, 0.27);
        QVERIFY(!App().SomeThingHasChanged);
        QCOMPARE(App().PrefFile, prefsFolder() + QStringLiteral("/MacPrefsTamblorin.txt"));

        QFile prefs(App().PrefFile);
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(prefs.readAll()).split(u'\n');
        // The file ends with a newline, so the split leaves one empty string at the end; taking it
        // off checks the newline and leaves the real lines.
        QCOMPARE(lines.takeLast(), QString());
        // Position and language depend on the machine, so the expected values are computed. Only
        // the top and left are used, written in that order.
        const QRect centred = QRect(App().MWLeft, App().MWTop, 620, 650);
        QCOMPARE(lines, QStringList({"PrefsVersion", "3", "Ref Length", "135.00000", "Units", "0",
                                     "Langage", QString::number(AutoLangModule::GetAutomaticLangage()),
                                     "Orientation", "1", "Old MW position",
                                     QString::number(centred.top()), QString::number(centred.left()),
                                     "NbrRecents", "0", "-1", "CheckAtStart", "false", "1"}));

        if (canvas == 512) {
            QVERIFY(boxes.shown.isEmpty());
        } else {
            QCOMPARE(boxes.shown.size(), 1);
            QVERIFY(boxes.shown[0].text.endsWith(QStringLiteral("462x462 pixels")));
            QCOMPARE(boxes.shown[0].title, QStringLiteral("Warning !"));
            QCOMPARE(boxes.shown[0].flags, platform::MsgFlag::Information);
            QCOMPARE(window->content.top(), 31);
        }
    }

    void documentsWaitForTheOpenHandler()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("early.png"));
        // An empty file is enough, since the replaced ShowAndCrop only records the path.
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList opened;
        App().Engine.ShowAndCrop = [&](const QString& path) { opened << path; };
        AppObject app([](QMenuBar* bar) {
            auto* window = new FakeMainWindow;
            window->SetMenuBar(bar);
            return window;
        });
        app.Event_OpenDocument(picture);
        QVERIFY(opened.isEmpty());
        app.Event_Open();
        QCOMPARE(opened, QStringList{picture});
        QVERIFY(MenuOpenRecent()->isVisible());
        // The lambda refers to the local list, which ends with this function while App() lives on.
        App().Engine.ShowAndCrop = nullptr;
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
