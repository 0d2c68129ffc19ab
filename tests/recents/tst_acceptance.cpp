#include "app/shell/MainMenuBar.h"
#include "recents/OpenRecentModule_200.h"
#include "support/RecentsApp.h"
#include "tests/app/support/FakeMessageBoxes.h"

#include <QAction>

using namespace OpenRecentModule_200;

// A user's week with the recent files, across a restart, with a fresh home.
class AcceptanceTest : public QObject {
    Q_OBJECT

    FreshHome home_;
    RecentsApp program_;

    static QStringList submenu()
    {
        QStringList items;
        for (int k = 0; k < MaxRecents; ++k)
            if (RecentSlot(k)->isVisible())
                items << (RecentSlot(k)->isChecked() ? QStringLiteral("* ") : QString())
                             + RecentSlot(k)->text();
        return items;
    }

private slots:
    void openReopenRestartAndLoseFiles()
    {
        program_.Start();
        QVERIFY(QFile::exists(App().PrefFile));
        QVERIFY(App().PrefFile.startsWith(home_.dir.path()));
        const QString a = program_.MakePicture(QStringLiteral("one/A.pbm"));
        const QString b = program_.MakePicture(QStringLiteral("two/B.pbm"));
        const QString c = program_.MakePicture(QStringLiteral("three/C.pbm"));
        for (const QString& path : {a, b, c})
            program_.app->Event_OpenDocument(path);
        QCOMPARE(submenu(), QStringList({"* three/C.pbm", "two/B.pbm", "one/A.pbm"}));

        // Reopen A from the submenu: it trades places with the newest.
        SubMenu2()->trigger();
        QCOMPARE(program_.opened.last(), a);
        QCOMPARE(FilePathName, QStringList({c, b, a}));
        QCOMPARE(submenu(), QStringList({"* one/A.pbm", "two/B.pbm", "three/C.pbm"}));
        QCOMPARE(RecentsApp::PrefsRecentLines(), QStringList({"3", c, b, a, "-1"}));

        // Restart: the same order, nothing checked.
        program_.Start();
        QCOMPARE(FilePathName, QStringList({c, b, a}));
        QCOMPARE(submenu(), QStringList({"one/A.pbm", "two/B.pbm", "three/C.pbm"}));

        // C's file deleted: the shell drops it and says so.
        QVERIFY(QFile::remove(c));
        {
            FakeMessageBoxes boxes;
            SubMenu2()->trigger();
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown[0].text, QStringLiteral("File not found (C.pbm)."));
        }
        QCOMPARE(FilePathName, QStringList({b, a}));
        QCOMPARE(RecentsApp::PrefsRecentLines(), QStringList({"2", b, a, "-1"}));

        // A's folder removed: the entry goes with the French message, whatever
        // the language.
        QVERIFY(QDir(QFileInfo(a).absolutePath()).removeRecursively());
        RiravBasic::Langage = 2;
        RiravBasic::SetLangage();
        {
            FakeMessageBoxes boxes;
            SubMenu0()->trigger();
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown[0].text,
                     QStringLiteral("Le fichier one/A.pbm n'existe plus à l'adresse indiquée"));
            QCOMPARE(boxes.shown[0].flags, 0);
            QVERIFY(boxes.shown[0].title.isEmpty());
        }
        QCOMPARE(FilePathName, QStringList{b});
        QCOMPARE(submenu(), QStringList{"two/B.pbm"});
        QCOMPARE(RecentsApp::PrefsRecentLines(), QStringList({"1", b, "-1"}));
        QCOMPARE(program_.opened.size(), 4);  // A, B, C, then A again: nothing more
        program_.Stop();
    }

    void storedListsReadBackByTheirRules()
    {
        // A repeated path trades places; of more than fifteen the last fifteen stay.
        program_.Start();
        QStringList stored{"/p/a.png", "/p/b.png", "/p/a.png"};
        for (int i = 0; i < 16; ++i)
            stored << QStringLiteral("/p/n%1.png").arg(i);
        QStringList lines = RecentsApp::PrefsLines();
        const qsizetype label = lines.indexOf(QStringLiteral("NbrRecents"));
        // The count, the paths that the last run left and the default index.
        lines.remove(label + 1, lines.value(label + 1).toInt() + 2);
        lines.insert(label + 1, QString::number(stored.size()));
        for (qsizetype i = 0; i < stored.size(); ++i)
            lines.insert(label + 2 + i, stored.at(i));
        lines.insert(label + 2 + stored.size(), QStringLiteral("7"));
        QFile file(App().PrefFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(u'\n') + u'\n').toUtf8());
        file.close();

        program_.Start();
        QCOMPARE(NbrRecents, 15);
        QCOMPARE(FilePathName.first(), QStringLiteral("/p/n1.png"));
        QCOMPARE(FilePathName.last(), QStringLiteral("/p/n15.png"));
        QCOMPARE(IndexDefaultRecent, 7);
        QCOMPARE(submenu().size(), 15);
        QVERIFY(!submenu().first().startsWith(u'*'));
        program_.Stop();
    }
};

QTEST_MAIN(AcceptanceTest)
#include "tst_acceptance.moc"
