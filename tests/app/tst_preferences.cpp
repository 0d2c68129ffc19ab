/*
 * Runs Preferences::Read and Preferences::Write on a file in a temporary folder and compares what
 * they leave behind: the file's lines, the values in memory and the message boxes shown. The
 * values live in program-wide objects (the AppShared object, the recent-files list, the language
 * modules), so a test would see what the one before it left. For that reason init() clears the
 * file and puts the start defaults back before each test and each data row. Tests of damaged files
 * start from a well-formed list of lines, change or cut it, and write it out before reading.
 */
#include "appstate/AppShared.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/Preferences.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "recents/OpenRecentModule_200.h"
#include "support/FakeMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// The preferences file: what a first run writes, what comes back, and what a
// damaged or unwritable file does.
class PreferencesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // A reference to the object the rest of the program uses, so a value changed here stays
    // changed until setStartDefaults() puts it back.
    AppShared& app_ = App();

    QString path() const { return folder_.filePath(QStringLiteral("MacPrefsTamblorin.txt")); }

    // The file as a list with one item per line. A file that cannot be opened gives an empty list,
    // so a test that then calls at() on it would stop on an assertion, while value() gives an
    // empty string.
    QStringList fileLines() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Text that ends in a line end splits into one item too many: "a\nb\n" gives "a", "b" and
        // "". Dropping that last item makes the item count equal the line count. split() gives at
        // least one item here, so last() is valid even for an empty file.
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The name under which a read that fails is expected to leave the user's file.
    QString keptPath() const { return path() + QStringLiteral(".unreadable"); }

    // A failed check here returns from this helper, not from the test that called it; the test is
    // marked as failed but runs on.
    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // The text "(missing)" keeps an absent file apart from an empty one, which the "empty" row of
    // notAPreferencesFile() depends on.
    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
    }

    // The last line gets a line end too, so an empty string at the end of the list becomes a real
    // empty line and not a missing one.
    void writeFile(const QStringList& lines) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(u'\n') + u'\n').toUtf8());
    }

    // The defaults that start-up puts in force before the file is read.
    void setStartDefaults()
    {
        app_.PrefVersion = 3;
        app_.Longueur = 135.0;
        app_.Scale = 0;
        app_.Unit = 0;
        app_.Orientation = 1;
        app_.MWTop = 216;
        app_.MWLeft = 330;
        // Set again for each test because writeIntoAMissingFolderReportsAndFails() points it at
        // another path.
        app_.PrefFile = path();
        app_.PreferencesFileInUse = false;
        app_.Update.CheckAtStart = false;
        OpenRecentModule_200::InitRecents();
        RiravBasic::Langage = 0;
        AutoLangModule::Automatic = true;
    }

    // The file for the start defaults with no recent files. Tests change it by index, counted from
    // 0: 3 length, 5 unit, 7 language, 9 orientation, 11 and 12 position, 14 count of recents, 15
    // default index, 17 check at start, 18 automatic language. The even indexes up to 10, with 13
    // and 16, are labels.
    static QStringList firstFile(int top, int left)
    {
        return {"PrefsVersion", "3", "Ref Length", "135.00000", "Units", "0", "Langage", "0",
                "Orientation", "1", "Old MW position", QString::number(top),
                QString::number(left), "NbrRecents", "0", "-1", "CheckAtStart", "false", "1"};
    }

    // Fifteen lines up to the count, then the paths, then four closing lines, so n paths give 19 +
    // n lines. The count is passed apart from the paths so that a test can make the two disagree.
    // Language 1, check at start "true" and automatic "0" differ from the start defaults, which
    // shows whether those lines were really read.
    static QStringList fileWithRecents(const QString& count, const QStringList& paths)
    {
        QStringList lines{"PrefsVersion", "3", "Ref Length", "135.00000", "Units", "0",
                          "Langage", "1", "Orientation", "1", "Old MW position", "300", "400",
                          "NbrRecents", count};
        lines << paths << "-1" << "CheckAtStart" << "true" << "0";
        return lines;
    }

private slots:
    void initTestCase()
    {
        // The recent-files list rewrites its submenu at every change.
        MainMenuBar::Instance();
        OpenRecentModule_200::Install({[](QStringView name) { return FindMenuItem(name); }, {}});
        QVERIFY(folder_.isValid());
        // Language 0 is English, the language of the message texts the tests compare with.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        // The position is taken from app_ at the moment of the call, not now, so a write after a
        // read stores the position that was read.
        app_.WritePreferences = [this] { return Preferences::Write(app_, app_.MWTop, app_.MWLeft); };
    }

    // Qt Test calls this before each test function and each data row.
    void init()
    {
        QFile::remove(path());
        QFile::remove(keptPath());
        // remove() does not delete a folder, and unreadableFileIsReportedThenRewritten() leaves an
        // empty one under this name. On a plain or missing file rmdir() just fails, which is
        // ignored.
        QDir(folder_.path()).rmdir(QStringLiteral("MacPrefsTamblorin.txt"));
        setStartDefaults();
    }

    // With no file there, Read itself writes one from the values in force. The position 216, 330
    // comes from setStartDefaults().
    void firstRunWritesTheNineteenLineFile()
    {
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(fileLines(), firstFile(216, 330));
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!app_.PreferencesFileInUse);
    }

    // A round trip: values that differ from the defaults are written, the defaults are put back in
    // memory, and the read has to bring the written values back.
    void everyValueComesBack()
    {
        app_.Longueur = 0.5;
        app_.Unit = 1;
        app_.Orientation = 2;
        RiravBasic::Langage = 2;
        AutoLangModule::Automatic = false;
        app_.Update.CheckAtStart = true;
        // Two of the paths differ only in the case of one letter and must stay two entries, in the
        // order they were added.
        for (const char* recent : {"/pics/b.png", "/pics/Cat.png", "/pics/cat.png"})
            OpenRecentModule_200::AddRecent(QString::fromUtf8(recent));
        OpenRecentModule_200::IndexDefaultRecent = 2;
        QVERIFY(Preferences::Write(app_, 240, 200));
        // Index 3 is the length: five decimals and no zero before the point.
        QCOMPARE(fileLines().at(3), QStringLiteral(".50000"));

        // Without this reset the comparisons below would pass even if Read did nothing.
        setStartDefaults();
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(app_.Longueur, 0.5);
        // The scale is not a line of the file; it follows from the length, 0.5 / 500 = 0.001. The
        // reset had set it to 0.
        QCOMPARE(app_.Scale, 0.001);
        QCOMPARE(app_.Unit, 1);
        QCOMPARE(app_.Orientation, 2);
        QCOMPARE(RiravBasic::Langage, 2);
        QVERIFY(!AutoLangModule::Automatic);
        QVERIFY(app_.Update.CheckAtStart);
        QCOMPARE(OpenRecentModule_200::FilePathName,
                 QStringList({"/pics/b.png", "/pics/Cat.png", "/pics/cat.png"}));
        QCOMPARE(OpenRecentModule_200::IndexDefaultRecent, 2);
        QCOMPARE(app_.MWTop, 240);
        QCOMPARE(app_.MWLeft, 200);
    }

    // Top 20 is raised to 100 and left 10 to 85, the value passed to Read. The file asks for
    // language 2, but its last line is "1", so the automatic language wins.
    void savedPositionIsClampedAndAutomaticLanguageReplacesLine8()
    {
        QStringList lines = firstFile(20, 10);
        lines[7] = "2";
        writeFile(lines);
        Preferences::Read(app_, 85);
        QCOMPARE(app_.MWTop, 100);
        QCOMPARE(app_.MWLeft, 85);
        QVERIFY(AutoLangModule::Automatic);
        QCOMPARE(RiravBasic::Langage, AutoLangModule::kAutoLangage().toInt());
    }

    void versionTwoStopsAfterTheCheckAtStartLines()
    {
        QStringList lines = firstFile(300, 300);
        lines[1] = "2";
        lines[7] = "1";
        lines[18] = "0";
        writeFile(lines);
        AutoLangModule::Automatic = true;
        Preferences::Read(app_, 85);
        QVERIFY(AutoLangModule::Automatic);
        QCOMPARE(RiravBasic::Langage, 1);
    }

    // The last line, the automatic-language flag, turns the automatic
    // language on only with the value 1. Cut off or damaged, it keeps the
    // language of line 8 (French here, not the system's), and so does the file
    // written back from it at the next start.
    void lastLineKeepsTheLanguage_data()
    {
        QTest::addColumn<int>("kept");       // the lines of the file kept
        QTest::addColumn<QString>("last");   // the last line, when the file has it
        QTest::addColumn<bool>("automatic");
        QTest::newRow("no last line") << 18 << QString() << false;
        // Seventeen lines end with the label itself, so both the check-at-start value and the
        // automatic flag are missing.
        QTest::newRow("cut after the check-at-start label") << 17 << QString() << false;
        QTest::newRow("cut after the default index") << 16 << QString() << false;
        QTest::newRow("cut after the language") << 8 << QString() << false;
        // Not the same case as "no last line": here the nineteenth line exists and holds nothing.
        QTest::newRow("an empty last line") << 19 << "" << false;
        QTest::newRow("blanks") << 19 << "   " << false;
        QTest::newRow("0") << 19 << "0" << false;
        QTest::newRow("2") << 19 << "2" << false;
        QTest::newRow("-1") << 19 << "-1" << false;
        QTest::newRow("10") << 19 << "10" << false;
        QTest::newRow("1.5") << 19 << "1.5" << false;
        QTest::newRow("true") << 19 << "true" << false;
        QTest::newRow("a word") << 19 << "yes" << false;
        QTest::newRow("1") << 19 << "1" << true;
        QTest::newRow("1 after blanks") << 19 << " 1" << true;
    }

    // The first pass reads the damaged file and writes it back; the second reads what the first
    // wrote. Both must end with the same language and flag, which shows that the repair does not
    // change the choice at a later start.
    void lastLineKeepsTheLanguage()
    {
        QFETCH(int, kept);
        QFETCH(QString, last);
        QFETCH(bool, automatic);
        // 300 and 310 lie above the smallest allowed position, so clamping plays no part here.
        QStringList lines = firstFile(300, 310);
        lines[7] = "1";
        lines[18] = last;
        writeFile(lines.mid(0, kept));
        const int language = automatic ? AutoLangModule::kAutoLangage().toInt() : 1;
        FakeMessageBoxes boxes;
        for (int start = 1; start <= 2; ++start) {
            // This turns the automatic flag on, so a flag found off afterwards was turned off by
            // Read.
            setStartDefaults();
            Preferences::Read(app_, 85);
            QCOMPARE(AutoLangModule::Automatic, automatic);
            QCOMPARE(RiravBasic::Langage, language);
            QVERIFY(app_.WritePreferences());
            // value() gives an empty string when the line is missing, so a short file fails the
            // comparison instead of stopping the program.
            QCOMPARE(fileLines().value(7), QString::number(language));
            QCOMPARE(fileLines().value(18), QString(automatic ? "1" : "0"));
        }
        // A bad last line does not make the file unreadable: no message, and no copy kept beside.
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!QFile::exists(keptPath()));
    }

    // A file cut short, or with value lines left empty, is read as far as it
    // goes; every value it does not give keeps the first run's default.
    void missingValuesKeepTheDefaults_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("emptyValues");
        QTest::newRow("no last line") << 18 << false;
        QTest::newRow("cut after the language") << 8 << false;
        QTest::newRow("cut after the version") << 2 << false;
        QTest::newRow("only the first label") << 1 << false;
        QTest::newRow("every value line empty") << 19 << true;
    }

    // The file's values are chosen to differ from the start defaults (200 against 135, unit 1
    // against 0, orientation 2 against 1), so each comparison tells whether a value came from the
    // file or was left alone.
    void missingValuesKeepTheDefaults()
    {
        QFETCH(int, kept);
        QFETCH(bool, emptyValues);
        QStringList lines = firstFile(300, 310);
        lines[3] = "200.00000";
        lines[5] = "1";
        lines[7] = "1";
        lines[9] = "2";
        lines[18] = "0";
        lines = lines.mid(0, kept);
        // These indexes are the value lines; the labels stay in place, so the file is still
        // recognised as one of ours.
        if (emptyValues)
            for (int i : {1, 3, 5, 7, 9, 11, 12, 14, 15, 17, 18})
                lines[i].clear();
        writeFile(lines);
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QCOMPARE(OpenRecentModule_200::IndexDefaultRecent, -1);
        const bool has = !emptyValues;
        // A value at index i is present when at least i + 1 lines were kept. With 8 lines the
        // length, unit and language come from the file, while orientation stays 1 and the position
        // stays 216, 330.
        QCOMPARE(app_.Longueur, has && kept >= 4 ? 200.0 : 135.0);
        QCOMPARE(app_.Unit, has && kept >= 6 ? 1 : 0);
        QCOMPARE(app_.Orientation, has && kept >= 10 ? 2 : 1);
        QCOMPARE(app_.MWTop, has && kept >= 12 ? 300 : 216);
        QCOMPARE(app_.MWLeft, has && kept >= 13 ? 310 : 330);
        // Without its last line the language is not automatic: the language
        // of line 8, when the file has it, stays for the starts to come.
        QVERIFY(!AutoLangModule::Automatic);
        QCOMPARE(RiravBasic::Langage, has && kept >= 8 ? 1 : 0);
        QVERIFY(!app_.Update.CheckAtStart);
        QVERIFY(!QFile::exists(keptPath()));
    }

    // A recent path that is not absolute (a file edited by hand or synced from
    // another system) is dropped alone; everything else is read.
    void aPathLineNotAbsoluteDropsOnlyThatEntry_data()
    {
        QTest::addColumn<QString>("odd");
        QTest::newRow("relative") << "pics/photo2.png";
        QTest::newRow("empty") << "";
        QTest::newRow("home") << "~/photo2.png";
        QTest::newRow("URL") << "file:///pics/photo2.png";
    }

    // The count says 3 and three path lines must be passed over, although two entries remain. If
    // the odd line were not counted, the lines after it would be read one place off, which the
    // checks on language, update flag and messages would show.
    void aPathLineNotAbsoluteDropsOnlyThatEntry()
    {
        QFETCH(QString, odd);
        QStringList lines = fileWithRecents("3", {"/pics/a.png", odd, "/pics/c.png"});
        lines[7] = "2";
        writeFile(lines);
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(OpenRecentModule_200::FilePathName, QStringList({"/pics/a.png", "/pics/c.png"}));
        QCOMPARE(RiravBasic::Langage, 2);
        QVERIFY(!AutoLangModule::Automatic);
        QVERIFY(app_.Update.CheckAtStart);
        QCOMPARE(app_.MWTop, 300);
        QVERIFY(!QFile::exists(keptPath()));
    }

    // Not a file of ours: one read-error message, the defaults stay, the file
    // is kept beside under another name and a file of ours takes its place.
    void notAPreferencesFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray noise(3000, Qt::Uninitialized);
        // A fixed seed makes the same bytes at every run, so a failure can be repeated. The
        // unsigned multiplication wraps at 32 bits, and the top byte is taken because the low bits
        // of such a generator repeat after short cycles.
        quint32 seed = 12345;
        for (char& byte : noise) {
            seed = seed * 1103515245u + 12345u;
            byte = char(seed >> 24);
        }
        QTest::newRow("3000 random bytes") << noise;
        QTest::newRow("two lines of text") << QByteArray("Dear Anna,\nsee you on Sunday.\n");
        QTest::newRow("empty") << QByteArray();
        // Each label is followed by a valid value, but Units stands where Ref Length belongs; the
        // order counts too.
        QTest::newRow("labels out of place")
            << (QStringList{"PrefsVersion", "3", "Units", "1", "Ref Length", "135.00000"}.join(u'\n') + u'\n').toUtf8();
        // After the one path counted, "/b.png" stands where the default index belongs and "-1"
        // where the CheckAtStart label belongs.
        QTest::newRow("count of recents too small")
            << (fileWithRecents("1", {"/a.png", "/b.png"}).join(u'\n') + u'\n').toUtf8();
        // Seventeen lines are the fifteen up to the count and two paths, so the file ends before
        // the four paths it announces. The same cut with a count of 2 is accepted in
        // cutShortTailsKeepThePaths().
        QTest::newRow("count of recents too large, cut short")
            << (fileWithRecents("4", {"/a.png", "/b.png"}).mid(0, 17).join(u'\n') + u'\n').toUtf8();
    }

    // Nothing from the rejected content may reach memory. The new file is the one a first run
    // writes, and the old bytes are found unchanged under the kept name.
    void notAPreferencesFile()
    {
        QFETCH(QByteArray, content);
        writeBytes(path(), content);
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("MacPrefsTamblorin.txt. Read error."));
        QCOMPARE(app_.Longueur, 135.0);
        QCOMPARE(app_.Unit, 0);
        QCOMPARE(app_.Orientation, 1);
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QVERIFY(AutoLangModule::Automatic);
        QCOMPARE(fileLines(), firstFile(216, 330));
        QCOMPARE(bytesOf(keptPath()), content);
        QVERIFY(!app_.PreferencesFileInUse);
    }

    // One copy is kept, the newest: a second unreadable file replaces the first.
    void onlyTheNewestUnreadableFileIsKept()
    {
        writeBytes(path(), "first unreadable file\n");
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        writeBytes(path(), "second unreadable file\n");
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(bytesOf(keptPath()), QByteArray("second unreadable file\n"));
        // The whole folder is listed, hidden files included, so a temporary file left behind by a
        // write would show, and so would a file an earlier test forgot to remove.
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList({"MacPrefsTamblorin.txt", "MacPrefsTamblorin.txt.unreadable"}));
        QCOMPARE(fileLines(), firstFile(216, 330));
    }

    // The name a link to a file of the user's that is not a preferences file:
    // that file is left as it was, the link is kept beside, and the program's
    // own file takes the name.
    void anUnreadableLinkedFileIsLeftAlone()
    {
        const QString target = folder_.filePath(QStringLiteral("notes.txt"));
        writeBytes(target, "the user's notes\n");
        QVERIFY(QFile::link(target, path()));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(bytesOf(target), QByteArray("the user's notes\n"));
        QVERIFY(!QFileInfo(path()).isSymLink());
        QCOMPARE(fileLines(), firstFile(216, 330));
        // Opening the kept name follows the link, so the target's text shows that the link was
        // moved whole and still leads to the target.
        QCOMPARE(bytesOf(keptPath()), QByteArray("the user's notes\n"));
        // remove() on a link deletes the link and not what it points to, so the target has to be
        // removed as well.
        QFile::remove(keptPath());
        QFile::remove(target);
    }

    // When the unreadable file cannot be kept (a folder holds the name of the
    // copy), it is not written over either: the write fails with a message.
    void anUnreadableFileThatCannotBeKeptIsNotOverwritten()
    {
        writeBytes(path(), "unreadable\n");
        // The inner folder makes the one at the kept name non-empty, so it cannot be replaced or
        // removed as an empty folder could.
        QVERIFY(QDir().mkpath(keptPath() + "/inside"));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        // The first message is for the read, the second for the write that Read tries afterwards.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("MacPrefsTamblorin.txt. Read error."));
        QCOMPARE(bytesOf(path()), QByteArray("unreadable\n"));
        // A later write, asked for directly, is refused as well; the refusal does not end with the
        // read.
        QVERIFY(!Preferences::Write(app_, 300, 400));
        QCOMPARE(bytesOf(path()), QByteArray("unreadable\n"));
        // init() clears the kept name with remove(), which does not delete folders, so later tests
        // would find the name taken.
        QVERIFY(QDir(keptPath()).removeRecursively());
    }

    // Taken at its word, the count of 5 would make paths of "/a.png", "/b.png", "-1",
    // "CheckAtStart" and "true", and leave just "0" for the rest of the file.
    void countLargerThanThePathLinesIsAReadError()
    {
        writeFile(fileWithRecents("5", {"/a.png", "/b.png"}));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("MacPrefsTamblorin.txt. Read error."));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Warning !"));
        QCOMPARE(boxes.shown[0].flags, platform::MsgFlag::Caution);
        // No line after the paths became a recent file, and the file was rewritten.
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QCOMPARE(fileLines().at(14), QStringLiteral("0"));
        QCOMPARE(fileLines().size(), 19);
        QVERIFY(!app_.PreferencesFileInUse);
    }

    // A file cut short after its recent paths: the missing lines read as
    // empty, the paths are kept and nothing is reported.
    void cutShortTailsKeepThePaths_data()
    {
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("nothing after the paths") << QStringList();
        QTest::newRow("only the default index") << QStringList{"-1"};
        QTest::newRow("the default index and the label") << QStringList{"-1", "CheckAtStart"};
    }

    // The first seventeen lines reach to the last path. With the flag line missing the language is
    // not automatic, so the language 1 of the file holds, and the missing check-at-start value
    // reads as false.
    void cutShortTailsKeepThePaths()
    {
        QFETCH(QStringList, tail);
        writeFile(fileWithRecents("2", {"/a.png", "/b.png"}).mid(0, 17) + tail);
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(OpenRecentModule_200::FilePathName, QStringList({"/a.png", "/b.png"}));
        QCOMPARE(RiravBasic::Langage, 1);
        QVERIFY(!app_.Update.CheckAtStart);
        QVERIFY(!app_.PreferencesFileInUse);
    }

    // Anything but a regular file of reasonable size at the preferences path
    // is not read: one read-error message, then a regular file of our own
    // takes its place, and what a link pointed to is left as it was.
    void nonRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("link");
        for (const char* kind : {"fifo", "char device", "folder", "over 1 MiB", "nothing"}) {
            // The two kinds left out here without a link have tests of their own: a folder in
            // unreadableFileIsReportedThenRewritten(), a missing file in
            // firstRunWritesTheNineteenLineFile(). The kind is wrapped in a QByteArray because
            // comparing two plain C strings would compare their addresses.
            if (QByteArray(kind) != "folder" && QByteArray(kind) != "nothing")
                QTest::addRow("%s", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("link to %s", kind) << QString::fromLatin1(kind) << true;
        }
    }

    // Without a link the odd object sits at the preferences path itself; with one it sits at
    // "target" and the path links to it.
    void nonRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, link);
        const QString target = link ? folder_.filePath(QStringLiteral("target")) : path();
        const QByteArray native = QFile::encodeName(target);
        // init() clears the preferences path and the kept name but not "target", and the row "link
        // to nothing" needs it to be absent.
        QFile::remove(target);
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == "char device") {
            // Making a device node usually takes special rights, so a refusal skips this row and
            // does not fail it.
            if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("making a character device was refused");
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (kind == "over 1 MiB") {
            // The content starts as a valid file with one recent path, so a list that stays empty
            // shows that it was turned down for its size. The QFile closes at the end of this
            // block, which puts the bytes on disk before the read.
            QFile big(target);
            QVERIFY(big.open(QIODevice::WriteOnly));
            const QStringList lines = fileWithRecents("1", {"/big.png"});
            big.write((lines.join(u'\n') + u'\n').toUtf8());
            big.write(QByteArray(1024 * 1024, '\n'));
        }
        // For "nothing" no target was made; the link is created all the same and leads nowhere.
        if (link)
            QVERIFY(QFile::link(target, path()));

        FakeMessageBoxes boxes;
        QElapsedTimer clock;
        clock.start();
        Preferences::Read(app_, 85);
        // Opening a fifo that has no writer can block, so a read that waits on one would go past
        // this limit of 20 seconds.
        QVERIFY(clock.elapsed() < 20000);
        // A link to nothing is a missing file: written without a message.
        QCOMPARE(boxes.shown.size(), kind == "nothing" ? 0 : 1);
        if (kind != "nothing")
            QCOMPARE(boxes.shown[0].text, QStringLiteral("MacPrefsTamblorin.txt. Read error."));
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QVERIFY(!app_.PreferencesFileInUse);
        // Rewritten as a file of our own; the link's target is untouched. A
        // regular file too large to be ours is kept beside (the link, when it
        // is one), with the file as it was.
        QVERIFY(!QFileInfo(path()).isSymLink());
        QVERIFY(QFileInfo(path()).isFile());
        // size() is 0 for a missing file and follows a link to its target, so this one line checks
        // both that the large file was kept and that the other kinds left no large copy.
        QCOMPARE(QFileInfo(keptPath()).size() > 1024 * 1024, kind == "over 1 MiB");
        QCOMPARE(QFileInfo(keptPath()).isSymLink(), kind == "over 1 MiB" && link);
        struct stat info {};
        // Looked at only with a link: without one, the target is the preferences path, where a
        // regular file now stands.
        if (kind == "char device" && link)
            QVERIFY(::stat(native.constData(), &info) == 0 && S_ISCHR(info.st_mode));
        if (kind == "fifo" && link)
            QVERIFY(::stat(native.constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        if (kind == "folder")
            QVERIFY(QFileInfo(target).isDir());
        if (kind == "nothing")
            QVERIFY(!QFileInfo::exists(target));
        QFile::remove(path());
        if (!QDir(target).removeRecursively())
            QFile::remove(target);
    }

    // A link to a regular file is read through, and written through as before.
    void linkToARegularFileIsRead()
    {
        const QString target = folder_.filePath(QStringLiteral("real.txt"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((fileWithRecents("1", {"/linked.png"}).join(u'\n') + u'\n').toUtf8());
        // Closing flushes the buffered text; until then Read could find a shorter file.
        file.close();
        QVERIFY(QFile::link(target, path()));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(OpenRecentModule_200::FilePathName, QStringList{"/linked.png"});
        QVERIFY(QFileInfo(path()).isSymLink());
        QFile::remove(path());
        QFile::remove(target);
    }

    // The newest path stands last, so of p0 to p19 the first five are dropped and p5 to p19 stay.
    // The update flag read as true shows that the dropped lines were still passed over. Written
    // again, the file has 15 + 15 + 4 = 34 lines.
    void countOfTwentyKeepsTheFifteenNewest()
    {
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths << QStringLiteral("/pictures/p%1.png").arg(i);
        writeFile(fileWithRecents("20", paths));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(OpenRecentModule_200::FilePathName, paths.mid(5));
        QVERIFY(app_.Update.CheckAtStart);
        QVERIFY(Preferences::Write(app_, 300, 400));
        QCOMPARE(fileLines().at(14), QStringLiteral("15"));
        QCOMPARE(fileLines().size(), 15 + 15 + 4);
    }

    // The third line names the first entry again: the list stays two long, "/a.png" moves to the
    // end, the newest place, and "/b.png" comes first.
    void aPathRepeatedTradesPlacesWithTheNewest()
    {
        writeFile(fileWithRecents("3", {"/a.png", "/b.png", "/a.png"}));
        Preferences::Read(app_, 85);
        QCOMPARE(OpenRecentModule_200::FilePathName, QStringList({"/b.png", "/a.png"}));
    }

    // The file holds one path per line, so a path with a line end in it would spread over two
    // lines and the count would no longer match. The two good paths around the bad ones keep their
    // order.
    void pathsWithLineEndsAreNeverWritten()
    {
        OpenRecentModule_200::AddRecent(QStringLiteral("/ok.png"));
        OpenRecentModule_200::AddRecent(QStringLiteral("/bad\nname.png"));
        OpenRecentModule_200::AddRecent(QStringLiteral("/bad\rname.png"));
        OpenRecentModule_200::AddRecent(QStringLiteral("/also ok.png"));
        QVERIFY(Preferences::Write(app_, 300, 400));
        const QStringList lines = fileLines();
        QCOMPARE(lines.at(14), QStringLiteral("2"));
        QCOMPARE(lines.mid(15, 2), QStringList({"/ok.png", "/also ok.png"}));
        QCOMPARE(lines.size(), 15 + 2 + 4);
    }

    void writeIntoAMissingFolderReportsAndFails()
    {
        app_.PrefFile = folder_.filePath(QStringLiteral("gone/MacPrefsTamblorin.txt"));
        FakeMessageBoxes boxes;
        QVERIFY(!Preferences::Write(app_, 300, 400));
        // After this failure the in-use flag stays set; init() clears it for the next test.
        QVERIFY(app_.PreferencesFileInUse);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 QStringLiteral("MacPrefsTamblorin.txt: Destination does not exist"));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Warning !"));
        // Reading there shows the same error and creates nothing.
        boxes.shown.clear();
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(!QFile::exists(app_.PrefFile));
    }

    void unreadableFileIsReportedThenRewritten()
    {
        // A folder where the file should be: it cannot be read, nor replaced.
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("MacPrefsTamblorin.txt")));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("MacPrefsTamblorin.txt. Read error."));
        // Only the start of the write error is compared; the rest of its text is left open.
        QVERIFY(boxes.shown[1].text.startsWith(QStringLiteral("MacPrefsTamblorin.txt: ")));
        QVERIFY(!app_.PreferencesFileInUse);
        QCOMPARE(app_.Longueur, 135.0);
    }

    // Five decimals, with the zero before the point left out below one: 0.5 becomes ".50000",
    // while -2.25 keeps its 2.
    void lengthFormat_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("factory") << 135.0 << "135.00000";
        QTest::newRow("below one") << 0.5 << ".50000";
        QTest::newRow("zero") << 0.0 << ".00000";
        QTest::newRow("negative") << -2.25 << "-2.25000";
    }

    // Both directions are checked on the same row, so what FormatLength writes must be something
    // ParseLength reads back as the same length.
    void lengthFormat()
    {
        QFETCH(double, length);
        QFETCH(QString, text);
        QCOMPARE(Preferences::FormatLength(length), text);
        QCOMPARE(Preferences::ParseLength(text), length);
    }

    // Qt's own number parsing accepts "nan", and a length that is not a number would pass into the
    // scale computed from it, so this text must give 0 as well.
    void lengthParseOfNoNumberIsZero()
    {
        QCOMPARE(Preferences::ParseLength(QString()), 0.0);
        QCOMPARE(Preferences::ParseLength(QStringLiteral("abc")), 0.0);
        QCOMPARE(Preferences::ParseLength(QStringLiteral("nan")), 0.0);
    }
};

// Makes the main function that runs the private slots. The class is declared in a .cpp file, so
// its generated moc code has to be included below it.
QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
