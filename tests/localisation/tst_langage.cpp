// The language routine: its stages, the windows' routines in their order, a
// language outside 0..2, the help names and a second run.
#include "localisation/BuildSettings.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"

#include <QTest>

using RiravBasic::LanguageRoutine;
using RiravBasic::ShellWindowRoutine;
using RiravMask::EditorWindow;

namespace {

// The names of the routines in the order in which they ran.
QStringList calls;

// What a window would copy when its routine runs, checked in the routine.
QStringList seenInRoutines;

// Notes the call first and then runs the check, if there is one; calling an empty std::function
// would throw.
void record(const QString& name, std::function<void()> check = {})
{
    calls << name;
    if (check)
        check();
}

// The address has no slash at its end, which commonValues verifies, so callers add paths that
// begin with one.
QString site()
{
    return QString::fromUtf8(BuildSettings::SiteBaseAddress);
}

// Every text this module holds, for comparing two states.
QStringList snapshot()
{
    // The entries are in a fixed order without their names, so two snapshots are equal only if
    // each text is equal at its own place.
    QStringList all;
    for (const QString& item : RiravBasic::MenuItemNames())
        all << RiravBasic::MenuText(item);
    for (auto window : {EditorWindow::MW, EditorWindow::AskForGenericName, EditorWindow::WVignette,
                        EditorWindow::WMirror, EditorWindow::WChooseColor})
        for (const auto& text : RiravMask::WindowTexts(window))
            all << text.text;
    using namespace RiravBasic;
    // The two numbers are turned into text so that one list can hold everything.
    all << WebFolder << ZarvoSiteURL << ZarvoSiteMail << HelpFileName << URLHelpFileName
        << STCopyrightText << AboutStr << AboutDlgTitle << StrOk << StrCancel << STemailTo
        << STmailName << RiravMask::StrAlreadyExist << RiravMask::StrTheFile
        << QString::number(PBHeight) << QString::number(YesPressed);
    return all;
}

} // namespace

// The texts belong to the process and stay filled once a known language was applied.
// unknownLanguageAtFirstRun expects them empty and therefore has to stay the first test; the
// others apply the language they need themselves.
class LangageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unknownLanguageAtFirstRun();
    void stagesInOrder();
    void unknownLanguageKeepsTheTexts_data();
    void unknownLanguageKeepsTheTexts();
    void helpNames_data();
    void helpNames();
    void commonValues();
    void secondRunChangesNothing_data();
    void secondRunChangesNothing();
    void germanComposedTexts();
};

// Registers a recorder for each of the twelve routines once; they stay in place, so every later
// SetLangage reports to calls. The order of registration differs on purpose from the order of
// calling: Sparkle is registered first but runs fifth, so the sequence that the tests see comes
// from SetLangage alone.
void LangageTest::initTestCase()
{
    using namespace RiravBasic;
    SetLanguageRoutine(LanguageRoutine::Sparkle, [] { record("Sparkle"); });
    SetLanguageRoutine(LanguageRoutine::Recent, [] { record("Recent"); });
    SetLanguageRoutine(LanguageRoutine::Indicators, [] { record("Indicators"); });
    // The checks read the texts at the moment the routine runs, which shows whether SetLangage had
    // set them by then; reading them after it returned would not.
    SetShellWindowRoutine(ShellWindowRoutine::AboutDlgContact, [] {
        record("AboutDlgContact", [] { seenInRoutines << STmailName; });
    });
    SetShellWindowRoutine(ShellWindowRoutine::MenuBar, [] {
        record("MenuBar", [] {
            seenInRoutines << MenuText(u"FichierMenu") << MenuText(u"AideApropos");
        });
    });
    SetShellWindowRoutine(ShellWindowRoutine::AboutDlgEmailTo, [] {
        record("AboutDlgEmailTo", [] { seenInRoutines << STemailTo; });
    });
    // This routine runs for an unknown language too and then finds whatever StrOk and StrCancel
    // hold from before.
    SetShellWindowRoutine(ShellWindowRoutine::PrefsDlgButtons, [] {
        record("PrefsDlgButtons", [] { seenInRoutines << StrOk << StrCancel; });
    });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::MW, [] {
        record("MW", [] {
            seenInRoutines << RiravMask::WindowTextOf(EditorWindow::MW, u"BBVignette",
                                                      RiravMask::TextProperty::HelpTag);
        });
    });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::AskForGenericName,
                                        [] { record("AskForGenericName"); });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::WVignette, [] { record("WVignette"); });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::WMirror, [] { record("WMirror"); });
    RiravMask::SetWindowLanguageRoutine(EditorWindow::WChooseColor,
                                        [] { record("WChooseColor"); });
}

// Qt Test calls this before each test function and before each row of a table, so no recorded call
// carries over from one row to the next.
void LangageTest::init()
{
    calls.clear();
    seenInRoutines.clear();
}

// Runs first, before any language was applied.
void LangageTest::unknownLanguageAtFirstRun()
{
    // The known languages are 0 to 2; any other value takes the path without texts.
    RiravBasic::Langage = 5;
    RiravBasic::SetLangage();
    // Five of the twelve routines run. The menu bar, the e-mail label and the five editor windows
    // are left out, as there are no new texts for them.
    QCOMPARE(calls, (QStringList{"AboutDlgContact", "PrefsDlgButtons", "Sparkle", "Recent",
                                 "Indicators"}));
    // The Preferences buttons take the current StrOk and StrCancel: still empty.
    QCOMPARE(seenInRoutines, (QStringList{QString::fromUtf8(BuildSettings::ContactName), "", ""}));
    // The help names are set even so, but only to their common beginning, without a language or
    // ".pdf".
    QCOMPARE(RiravBasic::HelpFileName, QStringLiteral("MacHelp"));
    QCOMPARE(RiravBasic::URLHelpFileName, site() + "/Contents/Tamblorin/MacHelp");
    // Sizes and button codes do not depend on the language and are there after this run as well.
    QCOMPARE(RiravBasic::PBHeight, 20);
    QCOMPARE(RiravBasic::NoPressed, 7);
    // One sample from each group of texts: plain variables, menu items, editor texts and window
    // texts.
    QVERIFY(RiravBasic::StrCancel.isEmpty());
    QVERIFY(RiravBasic::AboutStr.isEmpty());
    QVERIFY(RiravBasic::MenuText(u"FichierMenu").isEmpty());
    QVERIFY(RiravMask::StrTolerance.isEmpty());
    QVERIFY(RiravMask::StrAlreadyExist.isEmpty());
    QVERIFY(RiravMask::WindowTextOf(EditorWindow::MW, u"BBOpen", RiravMask::TextProperty::HelpTag)
                .isEmpty());
}

// With a known language all twelve routines run: the shell windows first, then Sparkle and Recent,
// then the editor windows, and Indicators last.
void LangageTest::stagesInOrder()
{
    RiravBasic::Langage = 1;
    RiravBasic::SetLangage();
    QCOMPARE(calls, (QStringList{"AboutDlgContact", "MenuBar", "AboutDlgEmailTo",
                                 "PrefsDlgButtons", "Sparkle", "Recent", "MW",
                                 "AskForGenericName", "WVignette", "WMirror", "WChooseColor",
                                 "Indicators"}));
    // Each window routine finds its texts ready, BBVignette's tag from this run.
    QCOMPARE(seenInRoutines,
             (QStringList{QString::fromUtf8(BuildSettings::ContactName), "&Fichier", "À propos de Tamblorin...",
                          "Suggestions et remarques, écrivez à:", "Ok", "Annuler",
                          "Vignettage"}));
}

// The nearest values outside 0 to 2 on either side.
void LangageTest::unknownLanguageKeepsTheTexts_data()
{
    QTest::addColumn<int>("langage");
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void LangageTest::unknownLanguageKeepsTheTexts()
{
    QFETCH(int, langage);
    RiravBasic::Langage = 2;
    RiravBasic::SetLangage();
    // Taken while German is complete, including its help names, as the reference for the last
    // comparison.
    const QStringList german = snapshot();
    // The German run has already recorded its twelve names; without this they would stand before
    // the five of the next run.
    calls.clear();

    RiravBasic::Langage = langage;
    RiravBasic::SetLangage();
    QCOMPARE(calls, (QStringList{"AboutDlgContact", "PrefsDlgButtons", "Sparkle", "Recent",
                                 "Indicators"}));
    // The help names fall back to their common beginning, while the texts checked below stay
    // German: an unknown language overwrites the former and skips the latter.
    QCOMPARE(RiravBasic::HelpFileName, QStringLiteral("MacHelp"));
    QCOMPARE(RiravBasic::URLHelpFileName, site() + "/Contents/Tamblorin/MacHelp");
    QCOMPARE(RiravBasic::MenuText(u"FichierMenu"), QStringLiteral("Ablage"));
    QCOMPARE(RiravBasic::StrCancel, QStringLiteral("Abbrechen"));
    QCOMPARE(RiravMask::StrTheFile, QStringLiteral("Die Datei "));
    // Apart from the help names, everything is as German left it.
    RiravBasic::Langage = 2;
    RiravBasic::SetLangage();
    QCOMPARE(snapshot(), german);
}

// Both names are the beginning "MacHelp", then "Tamblorin", the language and ".pdf"; French gives
// "MacHelpTamblorinFrench.pdf". The two columns differ in German, where the local file is German
// and the web address names the English one. Language 9 adds nothing to the beginning.
void LangageTest::helpNames_data()
{
    QTest::addColumn<int>("langage");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("web");
    const QString base = site() + "/Contents/Tamblorin/MacHelp";
    QTest::newRow("English") << 0 << "MacHelpTamblorinEnglish.pdf" << base + "TamblorinEnglish.pdf";
    QTest::newRow("French") << 1 << "MacHelpTamblorinFrench.pdf" << base + "TamblorinFrench.pdf";
    QTest::newRow("German, English on the web")
        << 2 << "MacHelpTamblorinGerman.pdf" << base + "TamblorinEnglish.pdf";
    QTest::newRow("unknown") << 9 << "MacHelp" << base;
}

void LangageTest::helpNames()
{
    QFETCH(int, langage);
    QFETCH(QString, local);
    QFETCH(QString, web);
    RiravBasic::Langage = langage;
    // Appending to the previous value would show in the second pass, as a name with
    // "TamblorinFrench.pdf" at its end twice.
    for (int run = 0; run < 3; ++run) {  // built afresh: never lengthened
        RiravBasic::SetLangage();
        QCOMPARE(RiravBasic::HelpFileName, local);
        QCOMPARE(RiravBasic::URLHelpFileName, web);
    }
}

void LangageTest::commonValues()
{
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    // Addresses are made by adding "/index.html" or "/Contents/..." to the site, so a slash here
    // would be doubled.
    QVERIFY(!site().endsWith(u'/'));
    QCOMPARE(RiravBasic::ZarvoSiteURL, site() + "/index.html");
    QCOMPARE(RiravBasic::ZarvoSiteMail,
             "mailto:" + QString::fromUtf8(BuildSettings::ContactEmail));
    QCOMPARE(RiravBasic::WebFolder, QStringLiteral("Tamblorin"));
    QCOMPARE(RiravBasic::STCopyrightText, QString::fromUtf8(BuildSettings::CopyrightNotice));
    QCOMPARE(RiravBasic::STmailName, QString::fromUtf8(BuildSettings::ContactName));
    // Listed in ascending order, so that a single comparison fixes both the values and their lack
    // of gaps.
    const QList<int> codes = {RiravBasic::OKPressed,    RiravBasic::CancelPressed,
                              RiravBasic::AbortPressed, RiravBasic::RetryPressed,
                              RiravBasic::IgnorePressed, RiravBasic::YesPressed,
                              RiravBasic::NoPressed};
    QCOMPARE(codes, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(RiravBasic::PBHeight, 20);
}

void LangageTest::secondRunChangesNothing_data()
{
    QTest::addColumn<int>("langage");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
    QTest::newRow("German") << 2;
}

// Compares the state after one run with the state after two. Texts put together from parts, such
// as the help names, would differ if a run built on the result of the one before.
void LangageTest::secondRunChangesNothing()
{
    QFETCH(int, langage);
    RiravBasic::Langage = langage;
    RiravBasic::SetLangage();
    const QStringList once = snapshot();
    RiravBasic::SetLangage();
    QCOMPARE(snapshot(), once);
}

// The blanks that readers rely on, and the German About text's empty line.
void LangageTest::germanComposedTexts()
{
    RiravBasic::Langage = 2;
    RiravBasic::SetLangage();
    // A file name goes between these two texts: "Die Datei " and " existiert bereits." around
    // a.png give "Die Datei a.png existiert bereits." Without the blanks the words would run
    // together.
    QVERIFY(RiravMask::StrTheFile.endsWith(u' '));
    QVERIFY(RiravMask::StrAlreadyExist.startsWith(u' '));
    const QStringList lines = RiravBasic::AboutStr.split(RiravBasic::EndOfLine());
    // Four line ends make five parts. The two line ends in a row after the second line leave part
    // 2, counted from 0, empty.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[2].isEmpty());
    // Together with the next check this asks for exactly three blanks before the name, not just at
    // least three.
    QVERIFY(lines[0].startsWith(QStringLiteral("   Tamblorin ")));
    QVERIFY(!lines[0].startsWith(QStringLiteral("    ")));
}

// No application object is created, so SetLangage and the routines registered here have to work
// without one.
QTEST_APPLESS_MAIN(LangageTest)
#include "tst_langage.moc"
