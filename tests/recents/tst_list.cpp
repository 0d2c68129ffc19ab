/*
 * Checks a recent files list kept oldest first against menu items that show it newest first. The
 * program is started once for the whole class and the list is global, so init empties it before
 * each test. Tests change the list by adding and deleting paths directly, by opening documents or
 * by triggering menu items; opened paths end up in a log instead of an engine. They then compare
 * the list, the items with their marks and, where it matters, the preferences file.
 */
#include "app/shell/MainMenuBar.h"
#include "recents/OpenRecentModule_200.h"
#include "support/RecentsApp.h"
#include "tests/app/support/FakeMessageBoxes.h"
#include "shared/ModalDriver.h"

#include <QAction>
#include <QMenu>

using namespace OpenRecentModule_200;

// The list's operations and the submenu that mirrors it, driven through the
// application object and the menu items themselves.
class ListTest : public QObject {
    Q_OBJECT

    FreshHome home_;
    // Declared after home_, so the home folder and its environment variables are in place before
    // the program starts, and the program is destroyed before the folder is.
    RecentsApp program_;

    // Adds in the order given, so the last path becomes the newest and takes item 0.
    static void add(const QStringList& paths)
    {
        for (const QString& path : paths)
            AddRecent(path);
    }
    // The visible items of the submenu, top first, with their tags.
    static QStringList shownItems()
    {
        // An item's tag is its path's index in the list, which runs the other way: with four
        // entries item 0 carries 3 and item 3 carries 0.
        QStringList items;
        for (int k = 0; k < MaxRecents; ++k)
            if (RecentSlot(k)->isVisible())
                items << RecentSlot(k)->text() + u'#' + QString::number(RecentSlot(k)->data().toInt());
        return items;
    }
    // Hidden items are looked at too, so a mark left on one would be found.
    static QList<int> checkedItems()
    {
        QList<int> checked;
        for (int k = 0; k < MaxRecents; ++k)
            if (RecentSlot(k)->isChecked())
                checked << k;
        return checked;
    }
    // As many paths as the list holds, /pictures/p0.png being the oldest once added.
    static QStringList fullList()
    {
        QStringList paths;
        for (int i = 0; i < MaxRecents; ++i)
            paths << QStringLiteral("/pictures/p%1.png").arg(i);
        return paths;
    }

private slots:
    void initTestCase() { program_.Start(); }
    void cleanupTestCase() { program_.Stop(); }

    void init()
    {
        // While this flag is set, reopening an item brings up a dialog that would block the test.
        App().SomeThingHasChanged = false;
        program_.opened.clear();
        // Empties the list but leaves Swapped as the last test set it, so a test that checks
        // Swapped first adds a path.
        InitRecents();
    }

    void oneEntryShowsOneCheckedItem()
    {
        AddRecent(QStringLiteral("/home/me/Pictures/cat.png"));
        QCOMPARE(NbrRecents, 1);
        QVERIFY(!Swapped);
        QCOMPARE(shownItems(), QStringList{"Pictures/cat.png#0"});
        QCOMPARE(checkedItems(), QList<int>{0});
        QVERIFY(MenuOpenRecent()->isVisible());
        QVERIFY(UntitledSeparator()->isVisible());
        QVERIFY(MenuSuppress()->isVisible());
    }

    void emptyListHidesTheSubmenu()
    {
        add({"/a/b.png"});
        const bool swappedBefore = Swapped;
        // Any value but -1 would do; it shows that InitRecents resets the index.
        IndexDefaultRecent = 4;
        InitRecents();
        QCOMPARE(NbrRecents, 0);
        QCOMPARE(IndexDefaultRecent, -1);
        QCOMPARE(Swapped, swappedBefore);
        QVERIFY(!MenuOpenRecent()->isVisible());
        QVERIFY(!MenuSuppress()->isVisible());
        QVERIFY(checkedItems().isEmpty());
    }

    void aListedPathTradesPlacesWithTheNewest()
    {
        // B, at index 1, changes places with D at index 3. Moving B to the end and closing the gap
        // would give A, C, D, B instead.
        add({"/f/A.png", "/f/B.png", "/f/C.png", "/f/D.png", "/f/B.png"});
        QCOMPARE(FilePathName, QStringList({"/f/A.png", "/f/D.png", "/f/C.png", "/f/B.png"}));
        QCOMPARE(FileSurName, QStringList({"f/A.png", "f/D.png", "f/C.png", "f/B.png"}));
        QCOMPARE(NbrRecents, 4);
        QVERIFY(Swapped);
        QCOMPARE(shownItems(), QStringList({"f/B.png#3", "f/C.png#2", "f/D.png#1", "f/A.png#0"}));
        QCOMPARE(checkedItems(), QList<int>{0});

        // The newest once more: nothing moves.
        AddRecent(QStringLiteral("/f/B.png"));
        QCOMPARE(FilePathName, QStringList({"/f/A.png", "/f/D.png", "/f/C.png", "/f/B.png"}));
        QVERIFY(Swapped);
    }

    void aFullListDropsItsOldestOnlyForANewPath()
    {
        const QStringList full = fullList();
        add(full);
        // A sixteenth path pushes out p0 and the rest move down one index, so the lowest item,
        // SubMenu14, now shows p1 with tag 0.
        AddRecent(QStringLiteral("/pictures/x.png"));
        QCOMPARE(NbrRecents, 15);
        QVERIFY(!Swapped);
        QCOMPARE(FilePathName, full.mid(1) << QStringLiteral("/pictures/x.png"));
        QCOMPARE(FileSurName.first(), QStringLiteral("pictures/p1.png"));
        QCOMPARE(SubMenu14()->data().toInt(), 0);
        QCOMPARE(SubMenu14()->text(), QStringLiteral("pictures/p1.png"));

        InitRecents();
        add(full);
        // p0 is already listed, so nothing is dropped: indexes 0 and 14 change places and the
        // thirteen between stay.
        AddRecent(full.first());
        QStringList swapped = full;
        swapped.swapItemsAt(0, 14);
        QCOMPARE(FilePathName, swapped);
        QVERIFY(Swapped);
    }

    void pathsAreCaseSensitive()
    {
        add({"/p/Cat.png", "/p/cat.png"});
        QCOMPARE(NbrRecents, 2);
        // Neither entry matches in this spelling, so nothing is removed.
        DeleteRecent(QStringLiteral("/p/CAT.png"));
        QCOMPARE(NbrRecents, 2);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder and file") << "/home/me/Pictures/cat.png" << "Pictures/cat.png";
        // Without a folder the name alone remains, with no leading slash.
        QTest::newRow("at the root") << "/cat.png" << "cat.png";
        QTest::newRow("bare name") << "cat.png" << "cat.png";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("ampersand kept") << "/R&D/a&b.png" << "R&D/a&b.png";
    }
    void displayNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(DisplayName(path), name);
        AddRecent(path);
        QCOMPARE(FileSurName.last(), name);
    }

    // A single ampersand in an action's text marks a shortcut letter, so the menu text doubles it
    // while the stored name keeps it as it is.
    void ampersandsAreEscapedInTheMenuTextOnly()
    {
        AddRecent(QStringLiteral("/work/R&D/logo&icon.png"));
        QCOMPARE(FileSurName.last(), QStringLiteral("R&D/logo&icon.png"));
        QCOMPARE(SubMenu0()->text(), QStringLiteral("R&&D/logo&&icon.png"));
    }

    // The preferences file holds one path per line, so a path with a line break could not be read
    // back as one entry.
    void lineBreaksAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("line feed") << "bad\nname.pbm";
        QTest::newRow("carriage return") << "bad\rname.pbm";
    }
    void lineBreaksAreRefused()
    {
        QFETCH(QString, name);
        const QString good = program_.MakePicture(QStringLiteral("good.pbm"));
        const QString bad = program_.MakePicture(name);
        program_.app->Event_OpenDocument(good);
        program_.app->Event_OpenDocument(bad);
        // The picture opens, without an entry; the file keeps its line structure.
        QCOMPARE(program_.opened, QStringList({good, bad}));
        QCOMPARE(FilePathName, QStringList{good});
        QVERIFY(!Swapped);
        QCOMPARE(RecentsApp::PrefsRecentLines(), QStringList({"1", good, "-1"}));
        // Counts the whole file, so that a stray break anywhere in it would show.
        QCOMPARE(RecentsApp::PrefsLines().size(), 15 + 1 + 4);
    }

    void deleteRemovesOnlyAListedPath()
    {
        add({"/f/A.png", "/f/B.png", "/f/C.png"});
        DeleteRecent(QStringLiteral("/f/X.png"));
        QCOMPARE(NbrRecents, 3);
        QCOMPARE(checkedItems(), QList<int>{0});  // not even the marks change

        // A real removal clears the marks and renumbers: C falls from index 2 to 1, and its tag
        // with it.
        DeleteRecent(QStringLiteral("/f/B.png"));
        QCOMPARE(FilePathName, QStringList({"/f/A.png", "/f/C.png"}));
        QCOMPARE(NbrRecents, 2);
        QVERIFY(checkedItems().isEmpty());
        QCOMPARE(shownItems(), QStringList({"f/C.png#1", "f/A.png#0"}));
    }

    void theItemPoolIsBuiltOnce()
    {
        QList<QAction*> pool;
        for (int k = 0; k < MaxRecents; ++k)
            pool << RecentSlot(k);
        const QList<QAction*> children = MenuOpenRecent()->menu()->actions();
        // Five entries fill items 0 to 4. Each deletion of the oldest hides the lowest shown item,
        // which held tag 0: first item 4 with 1.png, then item 3 with 2.png, then item 2 with
        // 3.png.
        add({"/f/1.png", "/f/2.png", "/f/3.png", "/f/4.png", "/f/5.png"});
        for (const char* oldest : {"/f/1.png", "/f/2.png", "/f/3.png"})
            DeleteRecent(QString::fromUtf8(oldest));
        // Two entries left: each hidden item keeps what it showed last.
        QCOMPARE(shownItems(), QStringList({"f/5.png#1", "f/4.png#0"}));
        for (int k : {2, 3, 4}) {
            QVERIFY(!RecentSlot(k)->isVisible());
            QCOMPARE(RecentSlot(k)->text(), QStringLiteral("f/%1.png").arg(5 - k));
            QCOMPARE(RecentSlot(k)->data().toInt(), 0);
        }
        for (int k = 0; k < MaxRecents; ++k)
            QCOMPARE(RecentSlot(k), pool.at(k));
        QCOMPARE(MenuOpenRecent()->menu()->actions(), children);
        // The fifteen path items and two further actions.
        QCOMPARE(children.size(), 17);
    }

    void equalNamesOpenTheirOwnFiles()
    {
        const QString first = program_.MakePicture(QStringLiteral("x/p/cat.pbm"));
        const QString second = program_.MakePicture(QStringLiteral("y/p/cat.pbm"));
        // Both entries have the same text, so only the tag can tell which file to open.
        add({first, second});
        QCOMPARE(shownItems(), QStringList({"p/cat.pbm#1", "p/cat.pbm#0"}));
        SubMenu1()->trigger();
        QCOMPARE(program_.opened, QStringList{first});
        SubMenu1()->trigger();  // now the second, after the exchange
        QCOMPARE(program_.opened, QStringList({first, second}));
    }

    void reopeningTheNewestKeepsTheOrder()
    {
        const QString a = program_.MakePicture(QStringLiteral("a.pbm"));
        const QString b = program_.MakePicture(QStringLiteral("b.pbm"));
        add({a, b});
        SubMenu0()->trigger();
        QCOMPARE(program_.opened, QStringList{b});
        QCOMPARE(FilePathName, QStringList({a, b}));
        // Set although b was exchanged only with itself: Swapped tells that the path was already
        // listed, not that the order changed.
        QVERIFY(Swapped);
        QCOMPARE(checkedItems(), QList<int>{0});
    }

    void declinedReopenLeavesTheList()
    {
        const QString a = program_.MakePicture(QStringLiteral("a.pbm"));
        const QString b = program_.MakePicture(QStringLiteral("b.pbm"));
        add({a, b});  // b was new: Swapped false
        App().SomeThingHasChanged = true;
        // Set up before the trigger, because the dialog holds up the call until it is answered.
        const auto answer = ClickWhenModalAppears(QStringLiteral("Cancel"));
        SubMenu1()->trigger();
        QVERIFY(program_.opened.isEmpty());
        QCOMPARE(FilePathName, QStringList({a, b}));
        QCOMPARE(checkedItems(), QList<int>{1});
    }

    void aMissingFileLeavesNoOtherEntryChecked()
    {
        const QString a = program_.MakePicture(QStringLiteral("a.pbm"));
        const QString b = program_.MakePicture(QStringLiteral("b.pbm"));
        const QString c = program_.MakePicture(QStringLiteral("c.pbm"));
        add({a, b, c});  // c was new: Swapped false
        QVERIFY(QFile::remove(b));
        // Takes the place of the real message boxes, so the trigger returns without a click and
        // the message can be read.
        FakeMessageBoxes boxes;
        SubMenu1()->trigger();
        QCOMPARE(FilePathName, QStringList({a, c}));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("File not found (b.pbm)."));
        // Item 1 now shows a: it must not look like the picture opened.
        QVERIFY(checkedItems().isEmpty());
    }

    void theClearItemAsksNothing()
    {
        add({"/f/A.png", "/f/B.png"});
        FakeMessageBoxes boxes;
        MenuSuppress()->trigger();
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(NbrRecents, 0);
        QVERIFY(!MenuOpenRecent()->isVisible());
        // The file is rewritten at once: a count of 0, no paths and the default index -1.
        QCOMPARE(RecentsApp::PrefsRecentLines(), QStringList({"0", "-1"}));
    }

    void languages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");  // MenuSuppress, list, erase, submenu, question
        QTest::newRow("English") << 0
            << QStringList{"Delete recents files entries", "Recent files list",
                           "Erase the recent files list", "Open recents...",
                           "You really want to delete the list of recent files ?"};
        QTest::newRow("French") << 1
            << QStringList{"Effacer les entrées de fichiers récents", "Liste des fichiers récents",
                           "Effacer la liste des fichiers récents", "Ouvrir récents...",
                           "Vous voulez vraiment effacer la liste des fichiers récents ?"};
        QTest::newRow("German") << 2
            << QStringList{"Löschen Sie die Einträge der zuletzt Dateien", "Neueste Dateien Liste",
                           "Erase den letzten Dateilisten", "Zuletzt geöffnete...",
                           "Sie wollen wirklich in die Liste der zuletzt geöffneten Dateien löschen?"};
    }
    void languages()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        // Same order as the texts column, so one comparison covers the five.
        const QStringList seen{MenuSuppress()->text(), StrFileList, StrEraseFileList,
                               MenuOpenRecent()->text(), StrRecentFilesLost};
        QCOMPARE(seen, texts);

        // An unknown language changes nothing.
        RiravBasic::Langage = 3;
        SetLangageRecent();
        const QStringList kept{MenuSuppress()->text(), StrFileList, StrEraseFileList,
                               MenuOpenRecent()->text(), StrRecentFilesLost};
        QCOMPARE(kept, texts);
        // The program is shared by the whole class, so the language goes back to English.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }
};

QTEST_MAIN(ListTest)
#include "tst_list.moc"
