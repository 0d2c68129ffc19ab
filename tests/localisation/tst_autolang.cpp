// The automatic language and the language pop-up's logic. The system's
// language is read once per process, so each locale runs in a child process
// of this test (the same executable with --start-up).
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace {

// What the program's start-up does with the automatic language, printed as
// code|FichierMenu|EditMenu|AideMenu|AideApropos|a text of Qt's own dialogs.
int printStartUp(int argc, char** argv)
{
    // An application object has to exist before Qt can install translators, and the last field
    // below is looked up in the installed ones.
    QCoreApplication app(argc, argv);
    // The detected code is only returned, never stored in Langage by the detection itself, so the
    // next line has to assign it before SetLangage reads it.
    RiravBasic::Langage = 0;
    RiravBasic::Langage = AutoLangModule::GetAutomaticLangage();
    RiravBasic::SetLangage();
    RiravBasic::SetLangage();  // a second run changes nothing
    // The order is fixed by the expected strings of startUpFollowsTheSystem_data, which hold the
    // same six fields joined by a bar.
    const QStringList fields = {
        AutoLangModule::kAutoLangage(),
        RiravBasic::MenuText(u"FichierMenu"),
        RiravBasic::MenuText(u"EditMenu"),
        RiravBasic::MenuText(u"AideMenu"),
        RiravBasic::MenuText(u"AideApropos"),
        QCoreApplication::translate("QPlatformTheme", "Cancel"),
    };
    // Written as UTF-8 and without a line end, because the parent compares the whole output with
    // its expected text.
    std::fputs(fields.join(u'|').toUtf8().constData(), stdout);
    return 0;
}

} // namespace

// Qt Test runs these slots in the order of declaration and feeds each one from its _data namesake.
// Langage, Automatic and the applied texts are shared by the whole process and are not reset in
// between, so every test first sets the ones it depends on.
class AutoLangTest : public QObject {
    Q_OBJECT
private slots:
    void startUpFollowsTheSystem_data();
    void startUpFollowsTheSystem();
    void kAutoLangageOfUiLanguages_data();
    void kAutoLangageOfUiLanguages();
    void getAutomaticLangageLeavesLangage();
    void popupRow_data();
    void popupRow();
    void popupChoice();
    void popupFilling();
};

void AutoLangTest::startUpFollowsTheSystem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("French") << "fr_FR.UTF-8"
                            << "1|&Fichier|Édition|Aide|À propos de Tamblorin...|Annuler";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "2|Ablage|Bearbeiten|Hilfe|Über Tamblorin...|Abbrechen";
    // A system language other than the three: the program speaks English, and so
    // do Qt's own dialogs.
    QTest::newRow("Japanese") << "ja_JP.UTF-8" << "0|File|Edit|Help|About Tamblorin...|Cancel";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "0|File|Edit|Help|About Tamblorin...|Cancel";
}

// Runs this executable again under the row's locale and compares what printStartUp wrote.
void AutoLangTest::startUpFollowsTheSystem()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four variables get the same value, since LC_ALL, LC_MESSAGES or LANGUAGE inherited from
    // the caller could outrank LANG and decide the language instead.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.insert(QString::fromLatin1(name), locale);
    child.setProcessEnvironment(env);
    // The argument sends the child into printStartUp, so it does not run the tests and start
    // children of its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up")});
    // Gives false when the child could not start or is still running after 30 seconds; the exit
    // code and the output are read only after it has finished.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), expected);
}

// Only the first entry counts, and its region is ignored: "fr-CA" gives 1, while "es" before "fr"
// gives 0. An empty list gives 0 as well.
void AutoLangTest::kAutoLangageOfUiLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("code");
    QTest::newRow("French of Canada") << QStringList{"fr-CA", "fr"} << "1";
    QTest::newRow("Swiss German") << QStringList{"de-CH"} << "2";
    QTest::newRow("English") << QStringList{"en-GB"} << "0";
    QTest::newRow("Italian") << QStringList{"it-IT", "it"} << "0";
    QTest::newRow("first language decides") << QStringList{"es", "fr"} << "0";
    QTest::newRow("none") << QStringList{} << "0";
    QTest::newRow("C") << QStringList{"C"} << "0";
}

// This overload takes the list as an argument, so no child process is needed to try other
// languages.
void AutoLangTest::kAutoLangageOfUiLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, code);
    QCOMPARE(AutoLangModule::kAutoLangage(uiLanguages), code);
}

void AutoLangTest::getAutomaticLangageLeavesLangage()
{
    // 7 is no code that the detection returns, so any write to Langage would show in the last
    // check.
    RiravBasic::Langage = 7;
    AutoLangModule::Automatic = false;
    const int automatic = AutoLangModule::GetAutomaticLangage();
    // kAutoLangage gives the code as text, GetAutomaticLangage as a number; AutoLangage keeps the
    // same number.
    QCOMPARE(automatic, AutoLangModule::kAutoLangage().toInt());
    QCOMPARE(AutoLangModule::AutoLangage, automatic);
    QVERIFY(AutoLangModule::Automatic);
    QCOMPARE(RiravBasic::Langage, 7);
}

// Row 0 is the automatic choice and language n sits in row n + 1, so German, 2, is row 3. Language
// 3 would give row 4, past the end, and -1 would give row 0 and pass for the automatic choice;
// both yield -1, no selection.
void AutoLangTest::popupRow_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("langage");
    QTest::addColumn<int>("row");
    QTest::newRow("automatic wins") << true << 2 << 0;
    QTest::newRow("automatic, odd language") << true << 5 << 0;
    QTest::newRow("English") << false << 0 << 1;
    QTest::newRow("French") << false << 1 << 2;
    QTest::newRow("German") << false << 2 << 3;
    QTest::newRow("above the rows") << false << 3 << -1;
    QTest::newRow("below the rows") << false << -1 << -1;
}

void AutoLangTest::popupRow()
{
    QFETCH(bool, automatic);
    QFETCH(int, langage);
    QFETCH(int, row);
    QCOMPARE(AutoLangModule::PrefsLangageRow(automatic, langage), row);
}

void AutoLangTest::popupChoice()
{
    // The rows are worded in the language applied last, so SetLangage has to run before they are
    // read.
    RiravBasic::Langage = 1;
    RiravBasic::SetLangage();
    QCOMPARE(AutoLangModule::PrefsLangageRows(),
             (QStringList{"Automatique", "Anglais", "Français", "Allemand"}));

    // A row above 0 stores row - 1 as the language and ends the automatic mode: row 3 gives 2.
    QVERIFY(AutoLangModule::ChoosePrefsLangageRow(3));
    QCOMPARE(RiravBasic::Langage, 2);
    QVERIFY(!AutoLangModule::Automatic);

    // Row 0 turns the automatic mode on and detects the language again, replacing the 2 chosen
    // just before.
    QVERIFY(AutoLangModule::ChoosePrefsLangageRow(0));
    QVERIFY(AutoLangModule::Automatic);
    QCOMPARE(RiravBasic::Langage, AutoLangModule::kAutoLangage().toInt());

    // An emptied pop-up reports row -1: that is no choice at all.
    RiravBasic::Langage = 1;
    // A refused row returns false and leaves both Langage and Automatic alone. The last valid row
    // is 3, so 4 is the first one too high.
    QVERIFY(!AutoLangModule::ChoosePrefsLangageRow(-1));
    QVERIFY(!AutoLangModule::ChoosePrefsLangageRow(4));
    QCOMPARE(RiravBasic::Langage, 1);
    QVERIFY(AutoLangModule::Automatic);
}

void AutoLangTest::popupFilling()
{
    AutoLangModule::SetPrefsLangage();  // no dialog registered yet: nothing to fill
    QStringList filledRows;
    // No row and not the "no selection" value -1 either, so it can't be mistaken for something the
    // filler delivered.
    int filledSelection = -2;
    AutoLangModule::SetPrefsLangagePopupFiller([&](const QStringList& rows, int selected) {
        filledRows = rows;
        filledSelection = selected;
    });
    RiravBasic::Langage = 2;
    RiravBasic::SetLangage();
    AutoLangModule::Automatic = false;
    AutoLangModule::SetPrefsLangage();
    QCOMPARE(filledRows, (QStringList{"Automatik", "Englisch", "Französisch", "Deutsch"}));
    QCOMPARE(filledSelection, 3);
    // Langage is still 2, yet row 0 is selected, because the automatic mode takes precedence over
    // the language.
    AutoLangModule::Automatic = true;
    AutoLangModule::SetPrefsLangage();
    QCOMPARE(filledSelection, 0);
    // The filler refers to local variables of this function, so it must be replaced before they go
    // out of scope.
    AutoLangModule::SetPrefsLangagePopupFiller({});
}

int main(int argc, char** argv)
{
    // Tested before an application object is made: printStartUp creates its own, and a process may
    // hold only one.
    if (argc > 1 && qstrcmp(argv[1], "--start-up") == 0)
        return printStartUp(argc, argv);
    QCoreApplication app(argc, argv);
    AutoLangTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autolang.moc"
