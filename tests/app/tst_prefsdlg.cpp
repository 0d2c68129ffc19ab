/*
 * Opens the real Preferences dialog through App().DoPrefs and works it with keys and clicks while
 * it is modal, then checks the language, the saved values and the written file. Each test hands
 * runPrefs() a function that acts on the open dialog; what must be seen while it is open is copied
 * into local variables and compared after it closes. The dialog, the language modules and the
 * AppShared object are shared by the tests. init() resets the language, the write counter and the
 * file, so a test that changes anything else has to put it back.
 */
#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/PageSetup.h"
#include "app/shell/Preferences.h"
#include "app/shell/PrefsDlg.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "support/IconCheck.h"
#include "shared/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The Preferences dialog driven by keys and clicks: the live language switch,
// Cancel putting the language back, OK keeping it and writing the file.
class PrefsDlgTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    AppShared& app_ = App();
    // Counts the calls of WritePreferences, which is how the tests tell that OK saved once and
    // Cancel not at all.
    int writes_ = 0;

    static QStringList rows(const QComboBox* popup)
    {
        QStringList texts;
        for (int i = 0; i < popup->count(); ++i)
            texts << popup->itemText(i);
        return texts;
    }

    // The empty item after the last line end is kept here; the tests look a value up by the label
    // before it and not by its place from the end.
    QStringList fileLines() const
    {
        QFile file(app_.PrefFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n');
    }

    // Both values are set before SetLangage(), which then brings the texts into that language.
    static void setLanguage(int language, bool automatic)
    {
        RiravBasic::Langage = language;
        AutoLangModule::Automatic = automatic;
        RiravBasic::SetLangage();
    }

    // Runs DoPrefs; act drives the dialog once it shows. A dialog that act
    // leaves open (a failed comparison) is cancelled, so the test goes on.
    static void runPrefs(std::function<void(PrefsDlg&)> act)
    {
        // Set up before DoPrefs, because DoPrefs does not return until the dialog has closed. The
        // result is held in a variable so that it lasts through that call.
        const auto answer = WhenModalAppears([act](QWidget*) {
            PrefsDlg& dialog = PrefsDlg::Instance();
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        App().DoPrefs();
    }

private slots:
    void initTestCase()
    {
        SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
        // No page setup: the page data take their fallback values.
        PageSetup::SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        PrefsDlg::RegisterLanguageRoutines();
        AboutDlg::RegisterLanguageRoutines();
        // The update check's language routine captions the update box.
        RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Sparkle, [] {
            // Indexed by the language number: 0 English, 1 French, 2 German.
            static const char* const captions[] = {"Check for updates at start",
                                                   "Vérifier les mises à jour au démarrage",
                                                   "Nach Updates beim Start"};
            // The range check protects the array index, and the caption setter is tested because
            // calling an empty function object would throw.
            if (RiravBasic::Langage >= 0 && RiravBasic::Langage <= 2 && App().Update.SetCBUpdAtStartCaption)
                App().Update.SetCBUpdAtStartCaption(QString::fromUtf8(captions[RiravBasic::Langage]));
        });
        app_.DoPrefs = [] { PrefsDlg::DoPrefs(); };
        app_.PrefFile = folder_.filePath(QStringLiteral("MacPrefsTamblorin.txt"));
        app_.PrefVersion = 3;
        app_.Longueur = 135.0;
        app_.Orientation = 1;
        // Counts the call, then does a real write, so the tests can read the resulting file too.
        app_.WritePreferences = [this] {
            ++writes_;
            return Preferences::Write(App(), 100, 200);
        };
        PrefsDlg::Prepare(false);
        // Comes after the routines are registered, so that they run once and the captions start in
        // English.
        setLanguage(0, false);
    }

    // Takes out the routines and the printer factory that initTestCase() put in program-wide
    // places, so that none of them is called after the tests.
    void cleanupTestCase()
    {
        PrefsDlg::UnregisterLanguageRoutines();
        AboutDlg::UnregisterLanguageRoutines();
        RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Sparkle, nullptr);
        PageSetup::SetPrinterFactory(nullptr);
    }

    void init()
    {
        writes_ = 0;
        QFile::remove(app_.PrefFile);
        setLanguage(0, false);
    }

    // Fixes the size, places and English texts of the controls, and that the dialog is a single
    // shared object without a close button.
    void layoutSeenByTheUser()
    {
        PrefsDlg& dialog = PrefsDlg::Instance();
        QCOMPARE(&dialog, &PrefsDlg::Instance());
        QCOMPARE(dialog.size(), QSize(539, 195));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        // The title is written at each showing.
        QString title;
        // The function reads the title and leaves the dialog open; runPrefs() then cancels it.
        runPrefs([&](PrefsDlg& shown) { title = shown.windowTitle(); });
        QCOMPARE(title, QStringLiteral("Preferences"));
        QCOMPARE(dialog.CBUpdAtStart()->geometry(), QRect(35, 14, 306, 20));
        QCOMPARE(dialog.CBUpdAtStart()->text(), QStringLiteral("Check for updates at start"));
        QCOMPARE(dialog.STLangage()->geometry(), QRect(116, 44, 143, 20));
        QCOMPARE(dialog.STLangage()->text(), QStringLiteral("Langage choice"));
        QCOMPARE(dialog.PPLangage()->geometry(), QRect(128, 68, 120, 20));
        QCOMPARE(dialog.ImageWell1()->geometry(), QRect(376, 14, 128, 128));
        QVERIFY(!dialog.ImageWell1()->pixmap().isNull());
        QVERIFY(IconBlendsWithWindow(*dialog.ImageWell1(), dialog));
        QCOMPARE(dialog.PBOk()->geometry(), QRect(132, 155, 80, 20));
        QCOMPARE(dialog.PBCancel()->geometry(), QRect(308, 155, 80, 20));
        QCOMPARE(dialog.PBOk()->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog.PBCancel()->text(), QStringLiteral("Cancel"));
        // The dialog is 195 high, so this line at 200 lies below its lower edge.
        QCOMPARE(dialog.Line1()->geometry(), QRect(20, 200, 500, 1));
    }

    // Whatever the saved orientation and unit, those controls never show.
    void hiddenControlsStayHidden_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("unit");
        QTest::newRow("portrait, mm") << 1 << 0;
        QTest::newRow("landscape, inches") << 2 << 1;
    }

    void hiddenControlsStayHidden()
    {
        QFETCH(int, orientation);
        QFETCH(int, unit);
        app_.Orientation = orientation;
        app_.Unit = unit;
        QList<QWidget*> seen;
        bool orientationBox = false, unitButton = false;
        runPrefs([&](PrefsDlg& dialog) {
            // Direct children only, so the inner parts that a combo box makes for itself are not
            // listed.
            for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->isVisible())
                    seen << control;
            // The hidden controls still carry the values.
            orientationBox = (orientation == 1 ? dialog.CBPortrait() : dialog.CBLandscape())->isChecked();
            unitButton = (unit == 1 ? dialog.RBInch() : dialog.RBmm())->isChecked();
            dialog.PBCancel()->click();
        });
        QVERIFY(orientationBox);
        QVERIFY(unitButton);
        QStringList names;
        for (QWidget* control : seen)
            names << control->objectName();
        // Sorted so that the order in which the controls were created does not matter.
        names.sort();
        QCOMPARE(names, QStringList({"CBUpdAtStart", "ImageWell1", "PBCancel", "PBOk",
                                     "PPLangage", "STLangage"}));
        // init() does not reset these two, so later tests would start with the values of the last
        // row.
        app_.Orientation = 1;
        app_.Unit = 0;
    }

    // Row 0 is the automatic choice and the languages follow it, so a language chosen by hand
    // stands at its number plus one: German, 2, is row 3. With the automatic flag on, row 0 is
    // shown whatever the language.
    void popupShowsTheChoiceInForce_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("row");
        QTest::newRow("automatic") << 1 << true << 0;
        QTest::newRow("French") << 1 << false << 2;
        QTest::newRow("German") << 2 << false << 3;
    }

    void popupShowsTheChoiceInForce()
    {
        QFETCH(int, language);
        QFETCH(bool, automatic);
        QFETCH(int, row);
        setLanguage(language, automatic);
        int selected = -1;
        QStringList texts;
        runPrefs([&](PrefsDlg& dialog) {
            selected = dialog.PPLangage()->currentIndex();
            texts = rows(dialog.PPLangage());
            dialog.PBCancel()->click();
        });
        QCOMPARE(selected, row);
        QCOMPARE(texts, AutoLangModule::PrefsLangageRows());
        QCOMPARE(RiravBasic::Langage, language);
    }

    // Down twice from English: French, then German, each applied at once.
    void liveSwitchThenCancel()
    {
        // The lists are filled while the dialog is open, because Cancel puts the English texts
        // back before the comparisons run.
        QStringList titles, labels, cancels, updateBoxes, aboutInvitations;
        QStringList popupRows;
        int languageWhileOpen = -1;
        runPrefs([&](PrefsDlg& dialog) {
            QComboBox* popup = dialog.PPLangage();
            for (int step = 0; step < 2; ++step) {
                // The pop-up starts at row 1, English; the first key goes to row 2, French, the
                // second to row 3, German.
                QTest::keyClick(popup, Qt::Key_Down);
                titles << dialog.windowTitle();
                labels << dialog.STLangage()->text();
                cancels << dialog.PBCancel()->text();
                updateBoxes << dialog.CBUpdAtStart()->text();
                // The About box is not open, yet its text must follow the switch as well.
                aboutInvitations << AboutDlg::Instance().STemailTo()->text();
            }
            popupRows = rows(popup);
            // The selected row is added as a fifth item, so one comparison covers both the German
            // row texts and the selection.
            popupRows << QString::number(popup->currentIndex());
            languageWhileOpen = RiravBasic::Langage;
            dialog.PBCancel()->click();
        });
        QCOMPARE(titles, QStringList({"Préférences", "Einstellungen"}));
        QCOMPARE(labels, QStringList({"Choix du langage", "Auswahl der Sprache"}));
        QCOMPARE(cancels, QStringList({"Annuler", "Abbrechen"}));
        QCOMPARE(updateBoxes, QStringList({"Vérifier les mises à jour au démarrage",
                                           "Nach Updates beim Start"}));
        QCOMPARE(aboutInvitations,
                 QStringList({"Suggestions et remarques, écrivez à:",
                              "Anregungen und Anmerkungen schreiben Sie bitte an:"}));
        QCOMPARE(popupRows,
                 QStringList({"Automatik", "Englisch", "Französisch", "Deutsch", "3"}));
        QCOMPARE(languageWhileOpen, 2);

        // Cancel: every text back in English, nothing written.
        PrefsDlg& dialog = PrefsDlg::Instance();
        QCOMPARE(RiravBasic::Langage, 0);
        QCOMPARE(RiravBasic::PrefsDlgTitle, QStringLiteral("Preferences"));
        QCOMPARE(dialog.PBCancel()->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog.CBUpdAtStart()->text(), QStringLiteral("Check for updates at start"));
        QCOMPARE(AboutDlg::Instance().STemailTo()->text(),
                 QStringLiteral("Suggestions and comments, write to:"));
        QVERIFY(!dialog.Ok);
        QCOMPARE(writes_, 0);
        QVERIFY(!QFile::exists(app_.PrefFile));
    }

    void okKeepsTheLanguageAndWrites()
    {
        app_.Update.CheckAtStart = false;
        runPrefs([&](PrefsDlg& dialog) {
            QTest::keyClick(dialog.PPLangage(), Qt::Key_Down);  // French
            // The click goes near the left end, on the box itself. The control is 306 wide and its
            // middle may lie beyond the caption, where a check box does not react.
            QTest::mouseClick(dialog.CBUpdAtStart(), Qt::LeftButton, {},
                              QPoint(8, dialog.CBUpdAtStart()->height() / 2));
            dialog.PBOk()->click();
        });
        QVERIFY(PrefsDlg::Instance().Ok);
        QCOMPARE(RiravBasic::Langage, 1);
        QCOMPARE(RiravBasic::PrefsDlgTitle, QStringLiteral("Préférences"));
        QVERIFY(app_.Update.CheckAtStart);
        QCOMPARE(writes_, 1);
        const QStringList lines = fileLines();
        QCOMPARE(lines.value(lines.indexOf("Langage") + 1), QStringLiteral("1"));
        QCOMPARE(lines.value(lines.indexOf("CheckAtStart") + 1), QStringLiteral("true"));
        // Two lines below the label is the automatic flag, "0" because French was chosen by hand.
        QCOMPARE(lines.value(lines.indexOf("CheckAtStart") + 2), QStringLiteral("0"));
    }

    void okWithOnlyTheUpdateBox()
    {
        app_.Update.CheckAtStart = true;
        runPrefs([&](PrefsDlg& dialog) {
            // A failed check leaves just this function; the dialog is then still open and
            // runPrefs() cancels it.
            QVERIFY(dialog.CBUpdAtStart()->isChecked());
            dialog.CBUpdAtStart()->click();
            dialog.PBOk()->click();
        });
        QCOMPARE(RiravBasic::Langage, 0);
        QVERIFY(!app_.Update.CheckAtStart);
        const QStringList lines = fileLines();
        QCOMPARE(lines.value(lines.indexOf("CheckAtStart") + 1), QStringLiteral("false"));
        QCOMPARE(lines.value(lines.indexOf("Langage") + 1), QStringLiteral("0"));
    }

    // Cancel puts the language back but leaves the automatic flag as chosen.
    void automaticThenCancelKeepsTheFlag()
    {
        setLanguage(1, false);
        runPrefs([&](PrefsDlg& dialog) {
            // Home goes to row 0. This may change the language at once to the system's, so the
            // test starts from French to show that Cancel returns to the language before the
            // dialog and not to a fixed one.
            QTest::keyClick(dialog.PPLangage(), Qt::Key_Home);  // Automatic
            QVERIFY(AutoLangModule::Automatic);
            dialog.PBCancel()->click();
        });
        QCOMPARE(RiravBasic::Langage, 1);
        QCOMPARE(RiravBasic::STLangageText, QStringLiteral("Choix du langage"));
        QVERIFY(AutoLangModule::Automatic);
        QCOMPARE(writes_, 0);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Return is OK") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
    }

    // The keys go to the pop-up and not to a button, so Return and Escape must work while the
    // pop-up has the focus. German is applied live first: Return keeps it (2) and writes once,
    // Escape goes back to English (0) and writes nothing.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, ok);
        runPrefs([&](PrefsDlg& dialog) {
            QTest::keyClick(dialog.PPLangage(), Qt::Key_End);  // German, live
            QTest::keyClick(dialog.PPLangage(), Qt::Key(key));
        });
        QCOMPARE(PrefsDlg::Instance().Ok, ok);
        QVERIFY(!PrefsDlg::Instance().isVisible());
        QCOMPARE(RiravBasic::Langage, ok ? 2 : 0);
        QCOMPARE(writes_, ok ? 1 : 0);
    }

    // Without a page setup the page data take the fallback for the orientation.
    void okGivesFallbackPageData_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("portrait") << 1 << 559 << 783;
        QTest::newRow("landscape") << 2 << 783 << 559;
    }

    // The printer factory gives no printer, so OK fills in fixed page data: 559 by 783 for
    // portrait, and the two exchanged for landscape.
    void okGivesFallbackPageData()
    {
        QFETCH(int, orientation);
        QFETCH(int, width);
        QFETCH(int, height);
        app_.PrinterExist = false;
        app_.Orientation = orientation;
        runPrefs([](PrefsDlg& dialog) { dialog.PBOk()->click(); });
        QCOMPARE(app_.PrintableWidthInPixels, width);
        QCOMPARE(app_.PrintableHeightInPixels, height);
        QCOMPARE(app_.HorizontalResolution, 72);
        QCOMPARE(app_.VerticalResolution, 72);
        QCOMPARE(app_.HPixelsPerMM, 72 / 25.4);
        QCOMPARE(app_.Orientation, orientation);
        // With the length 135 set in initTestCase() this is 135 / 500 = 0.27.
        QCOMPARE(app_.Scale, app_.Longueur / 500);
        app_.Orientation = 1;
    }

    // Filling the pop-up from code is never taken for the user's choice.
    void fillingThePopupSwitchesNothing()
    {
        int switches = 0;
        // The routine of the recent-files menu serves as a probe: it runs when the language is
        // applied, so its count shows a switch.
        RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Recent, [&] { ++switches; });
        setLanguage(0, false);
        // setLanguage() itself applies the language, so the count starts again after it.
        switches = 0;
        AutoLangModule::SetPrefsLangage();
        PrefsDlg::Instance().Init();
        QCOMPARE(switches, 0);
        QCOMPARE(PrefsDlg::Instance().PPLangage()->currentIndex(), 1);
        // The routine refers to a local variable of this test and must be gone before the function
        // returns.
        RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Recent, nullptr);
    }

    void screenshot()
    {
        const QString folder = qEnvironmentVariable("TAMBLORIN_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set TAMBLORIN_SCREENSHOT_DIR to keep a picture of the dialog");
        // One picture in English and one in German, taken while the dialog is open.
        for (int language : {0, 2}) {
            setLanguage(language, false);
            runPrefs([&](PrefsDlg& dialog) {
                dialog.grab().save(QStringLiteral("%1/prefsdlg-%2.png").arg(folder).arg(language));
                dialog.PBCancel()->click();
            });
        }
    }
};

QTEST_MAIN(PrefsDlgTest)
#include "tst_prefsdlg.moc"
