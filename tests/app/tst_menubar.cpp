/*
 * Builds the menu bar once, through AppObject with a fake main window, and then drives it as a
 * user or the program would. The cases are not independent: Qt Test runs them in the order of
 * declaration, the first needs that no bar exists, treeInOrder() creates it, and the later ones
 * use it until cleanupTestCase(). They also share the global App() state and the recent list, so a
 * case that installs a counting hook or changes a flag affects those after it. A later case run
 * alone by name finds no bar.
 */
#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "app/shell/MainMenuBar.h"
#include "localisation/RiravBasic.h"
#include "platform/core/NilObjectException.h"
#include "recents/OpenRecentModule_200.h"
#include "support/ConfigFolder.h"
#include "support/FakeMainWindow.h"

#include <QAction>
#include <QMenu>
#include <QStandardPaths>
#include <QtTest>
#include <tuple>

// The menu bar: its tree, names, shortcuts and hidden items, the accessors,
// the handlers bound by name, and the captions that the languages change.
class MenuBarTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;

    // Null until treeInOrder() fills it, which the first case depends on.
    std::unique_ptr<AppObject> app_;

    // Lists one level only, in menu order and with separators. Object names are used because
    // captions change with the language.
    static QStringList namesUnder(QMenu* menu)
    {
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->objectName();
        return names;
    }

private slots:
    // Must stay the first case. Without a bar an accessor raises, whereas FindMenuItem() returns
    // null for an unknown name once the bar exists.
    void accessorsWithoutABarRaise()
    {
        QVERIFY(!MainMenuBar::Existing());
        QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, EditUndo());
    }

    void treeInOrder()
    {
        
        // AppObject receives a factory: it is handed the finished bar and returns the window that
        // carries it, so no real main window is needed.
        app_ = std::make_unique<AppObject>([](QMenuBar* bar) {
            auto* window = new FakeMainWindow;
            window->SetMenuBar(bar);
            return window;
        });
        MainMenuBar& bar = MainMenuBar::Instance();
        QStringList menus;
        for (QAction* action : bar.actions())
            menus << action->objectName();
        QCOMPARE(menus, QStringList({"FichierMenu", "EditMenu", "MenuTools", "AideMenu"}));
        QCOMPARE(namesUnder(FichierMenu()->menu()),
                 QStringList({"MenuOpenRecent", "FilePrtOptions", "FileQuit"}));
        QStringList recent;
        for (int k = 0; k < 15; ++k)
            recent << QStringLiteral("SubMenu%1").arg(k);
        recent << "UntitledSeparator" << "MenuSuppress";
        QCOMPARE(namesUnder(MenuOpenRecent()->menu()), recent);
        QCOMPARE(namesUnder(EditMenu()->menu()),
                 QStringList({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste",
                              "EditEffacer", "UntitledMenu0", "EditSelectAll"}));
        QCOMPARE(namesUnder(MenuTools()->menu()), QStringList{"MenuShowHideTools"});
        QCOMPARE(namesUnder(AideMenu()->menu()),
                 QStringList({"AideHelp", "AidePreferences", "UntitledSeparator0", "AideApropos",
                              "MenuCheckUpdate"}));
        // Counts the actions at every depth: 4 menus, 3 in FichierMenu, 17 in the recent submenu,
        // 8 in EditMenu, 1 in MenuTools and 5 in AideMenu make 38. A stray action that the lists
        // above miss would show here.
        QCOMPARE(bar.findChildren<QAction*>().size(), 38);
        for (const char* separator : {"UntitledSeparator", "UntitledMenu0", "UntitledMenu1",
                                      "UntitledSeparator0"})
            QVERIFY(FindMenuItem(QString::fromUtf8(separator))->isSeparator());
    }

    void accessorsLookTheNameUpEachTime()
    {
        // The named accessor and the lookup by index must give the same action, not two with equal
        // names.
        QCOMPARE(SubMenu14(), RecentSlot(14));
        QCOMPARE(SubMenu14()->objectName(), QStringLiteral("SubMenu14"));
        QVERIFY(!FindMenuItem(u"NoSuchItem"));
        QVERIFY(MenuTools());  // hidden items are found too
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("keys");
        QTest::newRow("quit") << "FileQuit" << "Ctrl+Q";
        QTest::newRow("undo") << "EditUndo" << "Ctrl+Z";
        QTest::newRow("cut") << "EditCut" << "Ctrl+X";
        QTest::newRow("copy") << "EditCopy" << "Ctrl+C";
        QTest::newRow("paste") << "EditPaste" << "Ctrl+V";
        QTest::newRow("clear") << "EditEffacer" << "";
        QTest::newRow("select all") << "EditSelectAll" << "Ctrl+A";
        QTest::newRow("help") << "AideHelp" << "F1";
        QTest::newRow("preferences") << "AidePreferences" << "";
    }

    void shortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QString, keys);
        QCOMPARE(FindMenuItem(item)->shortcut(), QKeySequence(keys));
    }

    // isVisible() is the action's own property, so it can be tested without showing the menu. The
    // hidden recent submenu is also the starting point of recentSlotsFollowTheList().
    void hiddenAfterStart()
    {
        app_->Event_Open();
        QVERIFY(!MenuTools()->isVisible());
        QVERIFY(!MenuShowHideTools()->isVisible());
        QVERIFY(!MenuOpenRecent()->isVisible());
        QVERIFY(MenuCheckUpdate()->isVisible());
    }

    // The newest path takes slot 0 and pushes the older one to slot 1. A caption is the last
    // folder and the file name, with "&" doubled because Qt would otherwise read it as a shortcut
    // mark: R&D.png becomes new/R&&D.png. The data of slot 0 is 1, and slots without an entry stay
    // hidden.
    void recentSlotsFollowTheList()
    {
        OpenRecentModule_200::AddRecent(QStringLiteral("/pictures/old/a.png"));
        OpenRecentModule_200::AddRecent(QStringLiteral("/pictures/new/R&D.png"));
        QVERIFY(MenuOpenRecent()->isVisible());
        QVERIFY(MenuSuppress()->isVisible());
        QCOMPARE(SubMenu0()->text(), QStringLiteral("new/R&&D.png"));
        QCOMPARE(SubMenu0()->data().toInt(), 1);
        QVERIFY(SubMenu0()->isChecked());
        QCOMPARE(SubMenu1()->text(), QStringLiteral("old/a.png"));
        QVERIFY(SubMenu1()->isVisible());
        QVERIFY(!SubMenu2()->isVisible());

        // Clearing the list hides the submenu again and rewrites the file.
        QVERIFY(app_->RunMenuHandler(QStringLiteral("MenuSuppress")));
        // The list is left empty for the cases that follow, so the slot rows of handlerResults()
        // run without any recent entry.
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QVERIFY(!MenuOpenRecent()->isVisible());
    }

    // The flag is what RunMenuHandler() returns, not whether a command ran: "AideApropos" gives
    // false although its hook is called once.
    void handlerResults_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("handled");
        QTest::newRow("preferences") << "AidePreferences" << false;
        QTest::newRow("about") << "AideApropos" << false;
        QTest::newRow("page setup") << "FilePrtOptions" << false;
        QTest::newRow("help") << "AideHelp" << false;
        QTest::newRow("show tools") << "MenuShowHideTools" << false;
        QTest::newRow("slot 0") << "SubMenu0" << true;
        QTest::newRow("slot 14") << "SubMenu14" << true;
        QTest::newRow("check update") << "MenuCheckUpdate" << true;
        for (const char* edit : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditEffacer",
                                 "EditSelectAll"})
            QTest::newRow(edit) << edit << false;
    }

    void handlerResults()
    {
        QFETCH(QString, item);
        QFETCH(bool, handled);
        // The commands run, but their dialogs stay closed.
        AppShared& app = App();
        // Copies of the four hooks, put back through std::tie after the call because App() is
        // shared with the other cases.
        const auto saved = std::tuple(app.DoPrefs, app.ShowAboutDlg, app.PrinterSetUp, app.DoHelp);
        int runs = 0;
        // The chained assignment gives all four hooks copies of one lambda, and each copy counts
        // in the same variable.
        app.DoPrefs = app.ShowAboutDlg = app.PrinterSetUp = app.DoHelp = [&] { ++runs; };
        QCOMPARE(app_->RunMenuHandler(item), handled);
        std::tie(app.DoPrefs, app.ShowAboutDlg, app.PrinterSetUp, app.DoHelp) = saved;
        if (QStringList{"AidePreferences", "AideApropos", "FilePrtOptions", "AideHelp"}.contains(item))
            QCOMPARE(runs, 1);
    }

    // The change flag starts as true so that an edit item which saved or reset it would be
    // noticed. Afterwards it is set to false, so the quit case further down begins with no unsaved
    // change.
    void editItemsChangeNothing()
    {
        App().SomeThingHasChanged = true;
        int saves = 0;
        App().Engine.SaveIncones = [&] { ++saves; return true; };
        for (QAction* item : {EditUndo(), EditCut(), EditCopy(), EditPaste(), EditEffacer(),
                              EditSelectAll()})
            item->trigger();
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(saves, 0);
        App().Engine.SaveIncones = nullptr;
        App().SomeThingHasChanged = false;
    }

    // trigger() goes through the action's signal, unlike the direct RunMenuHandler() calls above.
    // A handler connected twice would count 2. The hook is cleared at the end because it refers to
    // a local variable.
    void handlersAreBoundOnce()
    {
        int checks = 0;
        App().Update.VerifieMiseAJour = [&] { ++checks; };
        MenuCheckUpdate()->trigger();
        QCOMPARE(checks, 1);
        App().Update.VerifieMiseAJour = nullptr;
    }

    void quitItemGoesThroughTheClosingSequence()
    {
        int quits = 0;
        // Replaces the real quit with a counter, so the test process goes on to the caption cases.
        app_->RequestQuit = [&] { ++quits; };
        FindMenuItem(u"FileQuit")->trigger();
        QCOMPARE(quits, 1);
        QVERIFY(App().QuitDone);
    }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("about");
        QTest::newRow("English") << 0 << "File" << "About Tamblorin...";
        QTest::newRow("French") << 1 << "&Fichier" << "À propos de Tamblorin...";
        QTest::newRow("German") << 2 << "Ablage" << "Über Tamblorin...";
        // Expects the captions of the row before it, so it has to stay directly after the German
        // row.
        QTest::newRow("unknown keeps German") << 7 << "Ablage" << "Über Tamblorin...";
    }

    void captionsFollowTheLanguage()
    {
        QFETCH(int, langage);
        QFETCH(QString, file);
        QFETCH(QString, about);
        RiravBasic::Langage = langage;
        RiravBasic::SetLangage();
        QCOMPARE(FichierMenu()->text(), file);
        QCOMPARE(AideApropos()->text(), about);
        // This caption is the same in every row, so it is compared with a constant and has no
        // column.
        QCOMPARE(FindMenuItem(u"FileQuit")->text(), QStringLiteral("Quitter"));
        // A language change must neither give a separator a caption nor turn it into an ordinary
        // item.
        QVERIFY(UntitledSeparator()->isSeparator());
        QVERIFY(UntitledSeparator()->text().isEmpty());
    }

    // Runs once after the last case, so the shared object goes while the QApplication made by
    // QTEST_MAIN still exists.
    void cleanupTestCase() { app_.reset(); }
};

QTEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
