/*
 * Checks the strings that SetLangageSparkle() sets for each language, with the captions of the
 * menu, check box, dialog and event log, and then the two preference lines that keep the
 * check-at-start choice. initTestCase() runs before a fixture or window exists; after that each
 * test run gets a fixture of its own. The preference tests work on lists of lines and a string,
 * with no file on disk.
 */
#include "support/UpdateFixture.h"
#include "appstate/PrefsLineReader.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"

#include <QAction>
#include <QPushButton>
#include <QTextStream>
#include <QtTest>

// The texts of the update check in three languages and its two lines of the
// preferences file.
class TextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UpdateFixture> fixture_;
    QString checkBoxCaption_;

private slots:
    void initTestCase()
    {
        // Before anything else has touched the windows.
        SparkleModule::Register();
        // Languages 0 to 2 have texts and 3 has none, so the string stays empty. The windows are
        // looked for with Existing() because Instance(), used by the later tests, would create
        // them.
        RiravBasic::Langage = 3;
        SparkleModule::SetLangageSparkle();
        QVERIFY(SparkleModule::StrSparkleInitError.isEmpty());
        QVERIFY(!UpdateDlg::Existing());
        QVERIFY(!WEventLog::Existing());
    }

    void init()
    {
        // Made here and held by pointer, so that no fixture exists yet while initTestCase() runs.
        fixture_ = std::make_unique<UpdateFixture>();
        // No check box is needed: the caption meant for it is caught in checkBoxCaption_, where
        // texts() reads it.
        App().Update.SetCBUpdAtStartCaption = [this](const QString& caption) { checkBoxCaption_ = caption; };
    }
    // Qt Test calls this after each data row too, so the old fixture is gone before init() makes
    // the next.
    void cleanup() { fixture_.reset(); }

    void texts_data()
    {
        // The two strings after the log title are the captions of the Yes and No buttons.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");  // init error, menu, box, of, dialog title, abort, log title
        QTest::newRow("English") << 0 << QStringList{"Failed to initialize Sparkle", "Check for update",
                                                     "Check for updates at start", ") of ", "Checking update",
                                                     "Abort", "Events Log", "Yes", "No"};
        QTest::newRow("French") << 1 << QStringList{"Echec à l'initialisation de Sparkle", "Vérifier les mises à jour",
                                                    "Vérifier les mises à jour au démarrage", ") de ",
                                                    "Vérification des mises à jour", "Abandonner",
                                                    "Registre des événements", "Oui", "Non"};
        QTest::newRow("German") << 2 << QStringList{"Fehler bei der Initialisierung von Sparkle", "Nach Updates suchen",
                                                    "Nach Updates beim Start", ") von", "Update-Prüfung aus",
                                                    "Aufgeben", "Bericht der Ereignisse", "Ja", "Nein"};
    }
    void texts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        RiravBasic::Langage = language;
        SparkleModule::SetLangageSparkle();
        UpdateDlg& dialog = UpdateDlg::Instance();
        // Gathered in the same order as the expected row, so one comparison covers all nine texts,
        // blanks at their ends included.
        QCOMPARE((QStringList{SparkleModule::StrSparkleInitError, MenuCheckUpdate()->text(), checkBoxCaption_,
                              SparkleModule::StrOf, dialog.windowTitle(), dialog.PBAbort()->text(),
                              WEventLog::Instance().windowTitle(), dialog.PBYes()->text(), dialog.PBNo()->text()}),
                 expected);
        QCOMPARE(dialog.PBOk()->text(), QStringLiteral("Ok"));
        // Creating the windows and setting their texts must not bring them up on screen.
        QVERIFY(!dialog.isVisible());
        QVERIFY(!WEventLog::Instance().isVisible());
    }

    void composedTexts()
    {
        const QString eol = RiravBasic::EndOfLine();
        // Langage has to be set before the call, which picks the strings by it; the same holds for
        // the two switches below.
        RiravBasic::Langage = 1;
        SparkleModule::SetLangageSparkle();
        QCOMPARE(SparkleModule::StrNotWebConnected, "Vous n'êtes pas connectés à un réseau." + eol
                                                        + "Vous ne pouvez vérifier les mises à jour...");
        QCOMPARE(SparkleModule::StrWarningDowload,
                 "TamblorinVa télécharger ." + eol + "Avant d'éxécuter  quittez Tamblorin.");
        RiravBasic::Langage = 0;
        SparkleModule::SetLangageSparkle();
        QCOMPARE(SparkleModule::StrWarningDowload,
                 "TamblorinGo download." + eol + "Before execute  exit Tamblorin. ");
        QCOMPARE(SparkleModule::StrWarningForUpdate,
                 QStringLiteral("If the web link you seem blocked, during the audit of updates, click the menu Tamblorin"));
        QCOMPARE(SparkleModule::StrVersionNumbers, QStringLiteral("Warging ! The version numbers"));
        RiravBasic::Langage = 2;
        SparkleModule::SetLangageSparkle();
        QCOMPARE(SparkleModule::StrNotASuccess, QStringLiteral("fehlgeschlagen ist. Wollen Sie fortfahren ?"));
        QCOMPARE(SparkleModule::StrWasNotFound, QStringLiteral(" wurde nicht gefunden."));
    }

    void readingTheCheckAtStartLines_data()
    {
        // The first line is passed over whatever it says, and only the exact word true on the
        // second turns the check on.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("checkAtStart");
        QTest::newRow("true") << QStringList{"CheckAtStart", "true"} << true;
        QTest::newRow("false") << QStringList{"CheckAtStart", "false"} << false;
        QTest::newRow("empty value") << QStringList{"CheckAtStart", ""} << false;
        QTest::newRow("other word") << QStringList{"CheckAtStart", "yes"} << false;
        QTest::newRow("upper case") << QStringList{"CheckAtStart", "True"} << false;
        QTest::newRow("any label") << QStringList{"whatever", "true"} << true;
        QTest::newRow("file ends") << QStringList{"CheckAtStart"} << false;
    }
    void readingTheCheckAtStartLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, checkAtStart);
        // Starts from the opposite value, so the test fails if the read leaves the setting
        // untouched.
        SparkleModule::CheckAtStart() = !checkAtStart;
        // One more line follows the pair, as in a longer preferences file. In the row that ends
        // early, this 1 is taken as the value, which gives false.
        PrefsLineReader reader(lines + QStringList{"1"});
        SparkleModule::ReadCheckStartPrefs(reader);
        QCOMPARE(SparkleModule::CheckAtStart(), checkAtStart);
        // After two lines the reader must stand just before the 1. After a single line the 1 is
        // already used up, and reading past the end gives an empty string.
        QCOMPARE(reader.ReadLine(), lines.size() == 2 ? QStringLiteral("1") : QString());
    }

    void writingTheCheckAtStartLines()
    {
        for (const bool value : {true, false}) {
            QString text;
            QTextStream out(&text);
            SparkleModule::CheckAtStart() = value;
            SparkleModule::WriteCheckStartPrefs(out);
            out.flush();
            QCOMPARE(text, QStringLiteral("CheckAtStart\n") + (value ? "true\n" : "false\n"));
            // Turned round so that only the read can bring the value back.
            SparkleModule::CheckAtStart() = !value;
            // The text ends with a line break, so the split gives three parts, such as
            // CheckAtStart, true and an empty one; the read needs just the first two.
            PrefsLineReader reader(text.split(u'\n'));
            SparkleModule::ReadCheckStartPrefs(reader);
            QCOMPARE(SparkleModule::CheckAtStart(), value);
        }
    }
};

QTEST_MAIN(TextsTest)
#include "tst_texts.moc"
