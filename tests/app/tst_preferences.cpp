#include "app/base/AppShared.h"
#include "app/shell/Preferences.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "support/FakeMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The preferences file: what a first run writes, what comes back, and what a
// damaged or unwritable file does.
class PreferencesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    AppShared& app_ = App();

    QString path() const { return folder_.filePath(QStringLiteral("MacPrefsTamblorin.txt")); }

    QStringList fileLines() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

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
        app_.PrefFile = path();
        app_.PreferencesFileInUse = false;
        app_.Update.CheckAtStart = false;
        app_.Recents.InitRecents();
        RiravBasic::Langage = 0;
        AutoLangModule::Automatic = true;
    }

    static QStringList firstFile(int top, int left)
    {
        return {"PrefsVersion", "3", "Ref Length", "135.00000", "Units", "0", "Langage", "0",
                "Orientation", "1", "Old MW position", QString::number(top),
                QString::number(left), "NbrRecents", "0", "-1", "CheckAtStart", "false", "1"};
    }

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
        QVERIFY(folder_.isValid());
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        app_.WritePreferences = [this] { return Preferences::Write(app_, app_.MWTop, app_.MWLeft); };
    }

    void init()
    {
        QFile::remove(path());
        QDir(folder_.path()).rmdir(QStringLiteral("MacPrefsTamblorin.txt"));
        setStartDefaults();
    }

    void firstRunWritesTheNineteenLineFile()
    {
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QCOMPARE(fileLines(), firstFile(216, 330));
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!app_.PreferencesFileInUse);
    }

    void everyValueComesBack()
    {
        app_.Longueur = 0.5;
        app_.Unit = 1;
        app_.Orientation = 2;
        RiravBasic::Langage = 2;
        AutoLangModule::Automatic = false;
        app_.Update.CheckAtStart = true;
        for (const char* recent : {"/pics/b.png", "/pics/Cat.png", "/pics/cat.png"})
            app_.Recents.AddRecent(QString::fromUtf8(recent));
        app_.Recents.IndexDefaultRecent = 2;
        QVERIFY(Preferences::Write(app_, 240, 200));
        QCOMPARE(fileLines().at(3), QStringLiteral(".50000"));

        setStartDefaults();
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(app_.Longueur, 0.5);
        QCOMPARE(app_.Scale, 0.001);
        QCOMPARE(app_.Unit, 1);
        QCOMPARE(app_.Orientation, 2);
        QCOMPARE(RiravBasic::Langage, 2);
        QVERIFY(!AutoLangModule::Automatic);
        QVERIFY(app_.Update.CheckAtStart);
        QCOMPARE(app_.Recents.FilePathName,
                 QStringList({"/pics/b.png", "/pics/Cat.png", "/pics/cat.png"}));
        QCOMPARE(app_.Recents.IndexDefaultRecent, 2);
        QCOMPARE(app_.MWTop, 240);
        QCOMPARE(app_.MWLeft, 200);
    }

    void savedPositionIsClampedAndAutomaticLanguageReplacesLine8()
    {
        QStringList lines = firstFile(20, 10);
        lines[7] = "2";
        writeFile(lines);
        Preferences::Read(app_, 85);
        QCOMPARE(app_.MWTop, 100);
        QCOMPARE(app_.MWLeft, 85);
        QVERIFY(AutoLangModule::Automatic);
        QCOMPARE(RiravBasic::Langage, AutoLangModule::Val(AutoLangModule::kAutoLangage()));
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

    void truncatedFilesReadAsEmptyLines_data()
    {
        QTest::addColumn<int>("kept");
        QTest::newRow("no last line") << 18;
        QTest::newRow("cut after the language") << 8;
        QTest::newRow("only the first label") << 1;
    }

    void truncatedFilesReadAsEmptyLines()
    {
        QFETCH(int, kept);
        QStringList lines = firstFile(300, 300);
        lines[7] = "1";
        writeFile(lines.mid(0, kept));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(app_.Recents.NbrRecents(), 0);
        if (kept >= 2)
            QVERIFY(!AutoLangModule::Automatic);  // the missing flag reads as 0
        else
            QVERIFY(AutoLangModule::Automatic);   // version 0: the flag is not read
        if (kept < 4)
            QCOMPARE(app_.Longueur, 0.0);
    }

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
        QCOMPARE(app_.Recents.NbrRecents(), 0);
        QCOMPARE(fileLines().at(14), QStringLiteral("0"));
        QCOMPARE(fileLines().size(), 19);
        QVERIFY(!app_.PreferencesFileInUse);
    }

    void countOfTwentyKeepsTheFifteenNewest()
    {
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths << QStringLiteral("/pictures/p%1.png").arg(i);
        writeFile(fileWithRecents("20", paths));
        FakeMessageBoxes boxes;
        Preferences::Read(app_, 85);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(app_.Recents.FilePathName, paths.mid(5));
        QVERIFY(app_.Update.CheckAtStart);
        QVERIFY(Preferences::Write(app_, 300, 400));
        QCOMPARE(fileLines().at(14), QStringLiteral("15"));
        QCOMPARE(fileLines().size(), 15 + 15 + 4);
    }

    void aPathRepeatedTradesPlacesWithTheNewest()
    {
        writeFile(fileWithRecents("3", {"/a.png", "/b.png", "/a.png"}));
        Preferences::Read(app_, 85);
        QCOMPARE(app_.Recents.FilePathName, QStringList({"/b.png", "/a.png"}));
    }

    void pathsWithLineEndsAreNeverWritten()
    {
        app_.Recents.AddRecent(QStringLiteral("/ok.png"));
        app_.Recents.AddRecent(QStringLiteral("/bad\nname.png"));
        app_.Recents.AddRecent(QStringLiteral("/bad\rname.png"));
        app_.Recents.AddRecent(QStringLiteral("/also ok.png"));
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
        QVERIFY(boxes.shown[1].text.startsWith(QStringLiteral("MacPrefsTamblorin.txt: ")));
        QVERIFY(!app_.PreferencesFileInUse);
        QCOMPARE(app_.Longueur, 135.0);
    }

    void lengthFormat_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("factory") << 135.0 << "135.00000";
        QTest::newRow("below one") << 0.5 << ".50000";
        QTest::newRow("zero") << 0.0 << ".00000";
        QTest::newRow("negative") << -2.25 << "-2.25000";
    }

    void lengthFormat()
    {
        QFETCH(double, length);
        QFETCH(QString, text);
        QCOMPARE(Preferences::FormatLength(length), text);
        QCOMPARE(Preferences::ParseLength(text), length);
    }

    void lengthParseOfNoNumberIsZero()
    {
        QCOMPARE(Preferences::ParseLength(QString()), 0.0);
        QCOMPARE(Preferences::ParseLength(QStringLiteral("abc")), 0.0);
        QCOMPARE(Preferences::ParseLength(QStringLiteral("nan")), 0.0);
    }
};

QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
