// The whole program started in odd surroundings, in a child process so that a
// hang or a runaway read is caught by a bounded wait and a memory limit: a
// preferences file that is a FIFO or a link to a device, a TMPDIR naming a
// folder that does not exist while the working directory holds a folder
// "Pellandrie" of the user's, and no usable temporary folder at all.
#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "mainwindow/MW.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/Application.h"
#include "../engine/support/FolderListing.h"
#include "update/SparkleModule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const kChildFlag = "--run-the-program";

void Say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// The child: the program as main() builds it, its message boxes answered with
// their default button and written to stdout, one fact a line. It opens the
// picture named after the flag, validates the crop, edits, undoes, redoes and quits.
int RunTheProgram(int argc, char** argv)
{
    platform::Application application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    const std::unique_ptr<AppObject> app = BuildProgram(application);
    SetInterfacePicturesFolderForTests(QStringLiteral(TAMBLORIN_TEST_RESOURCES));
    // The update framework sits beside the program, not beside this test.
    SparkleModule::SetExecutableFolder(QDir(QStringLiteral(TAMBLORIN_TEST_RESOURCES)).absoluteFilePath(QStringLiteral("../bin")));
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& request) {
        Say(QStringLiteral("message: ") + QString(request.text).replace(u'\n', QStringLiteral("\\n")));
        return platform::MessageBoxDefaultResult(request.flags);
    });
    if (application.arguments().contains(QStringLiteral("--no-fallbacks")))
        OpenSaveSharePict::SetFallbackTempFoldersForTests(QStringList());
    app->RequestQuit = [] { QCoreApplication::exit(0); };
    const QString picture = application.arguments().value(2);

    QTimer::singleShot(0, app.get(), [&app, picture] {
        using namespace OpenSaveSharePict;
        app->Event_Open();
        if (::MW* window = ::MW::Existing(); window && window->isVisible())
            Say(QStringLiteral("window"));
        app->Event_OpenDocument(picture);
        if (ModeCropping)
            Say(QStringLiteral("opened"));
        GetCroppedPicture();
        for (QRgb grey : {0x202020u, 0x404040u}) {
            platform::Graphics g = CurrentMask->graphics();
            g.setForeColor(grey);
            g.fillRect(0, 0, 40, 40);
            CommitEdit();
        }
        RestoreFromUndo(StateIndex - 1);
        if (StateIndex == 1 && CurrentMask->image().pixel(0, 0) == qRgb(0x20, 0x20, 0x20))
            Say(QStringLiteral("undone"));
        RestoreFromUndo(StateIndex + 1);
        if (StateIndex == 2 && CurrentMask->image().pixel(0, 0) == qRgb(0x40, 0x40, 0x40))
            Say(QStringLiteral("redone"));
        Say(QStringLiteral("undo folder: ") + TempoFolder);
        // The undo folder replaced by a link just before the quit.
        const QStringList arguments = QCoreApplication::arguments();
        if (const qsizetype link = arguments.indexOf(QStringLiteral("--link-undo-folder-to")); link > 0
            && QDir(TempoFolder).removeRecursively() && QFile::link(arguments.value(link + 1), TempoFolder))
            Say(QStringLiteral("linked"));
        Say(QStringLiteral("preferences: ") + App().PrefFile);
        App().SomeThingHasChanged = false;
        app->DoClose();
    });
    const int status = application.exec();
    ReleaseProgram();
    return status;
}

} // namespace

class HostileStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString picture_;

    struct Outcome {
        bool finished = false;
        QStringList lines;
        long peakKiB = 0;
    };

    // Runs the child with the environment's changes, in the working directory
    // given; gives up after a generous bound.
    Outcome run(const QString& workingDirectory, const QMap<QString, QString>& environment,
                const QStringList& extra = {})
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root_.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("TMPDIR"), root_.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // As a desktop session has it; without it Qt makes one in the temporary folder.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root_.filePath(QStringLiteral("runtime")));
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(workingDirectory);
        // A read without end runs into this limit instead of the machine's memory.
        // AddressSanitizer reserves far more address space than this for its
        // shadow memory, so a sanitized build relies on the peak-memory check.
#ifndef __SANITIZE_ADDRESS__
        child.setChildProcessModifier([] {
            const rlimit limit{4096ul << 20, 4096ul << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
#endif
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QString::fromLatin1(kChildFlag), picture_} + extra);
        Outcome outcome;
        outcome.finished = child.waitForFinished(30000);
        if (!outcome.finished) {
            child.kill();
            child.waitForFinished(5000);
        }
        outcome.lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        rusage usage {};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        outcome.peakKiB = usage.ru_maxrss;
        return outcome;
    }

    QString prefsPath() const
    {
        return root_.filePath(QStringLiteral("config/Pellandrie/MacPrefsTamblorin.txt"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        for (const char* sub : {"home", "config/Pellandrie", "cache", "tmp", "work", "runtime"})
            QVERIFY(QDir(root_.path()).mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(root_.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(qRgb(40, 90, 200));
        picture_ = root_.filePath(QStringLiteral("photo.png"));
        QVERIFY(image.save(picture_));
    }

    void cleanup()
    {
        QFile::remove(prefsPath());
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void preferencesThatAreNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a character device") << "device";
    }

    // The window appears, one read-error message, the picture opens, and the
    // device is still a device.
    void preferencesThatAreNoFile()
    {
        QFETCH(QString, kind);
        const QString device = root_.filePath(QStringLiteral("zero"));
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(prefsPath()).constData(), 0600), 0);
        } else {
            QFile::remove(device);
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("making a character device was refused");
            QVERIFY(QFile::link(device, prefsPath()));
        }
        const Outcome outcome = run(root_.filePath(QStringLiteral("work")), {});
        QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'|')));
        QVERIFY(outcome.lines.contains(QStringLiteral("window")));
        QVERIFY(outcome.lines.contains(QStringLiteral("opened")));
        QCOMPARE(outcome.lines.filter(QStringLiteral("message: ")),
                 QStringList{QStringLiteral("message: MacPrefsTamblorin.txt. Read error.")});
        QVERIFY2(outcome.peakKiB < 300 * 1024, qPrintable(QString::number(outcome.peakKiB)));
        QVERIFY(QFileInfo(prefsPath()).isFile() && !QFileInfo(prefsPath()).isSymLink());
        if (kind == "device") {
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(device).constData(), &info) == 0 && S_ISCHR(info.st_mode));
        }
    }

    void temporaryFolders_data()
    {
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<bool>("fallbacks");
        QTest::newRow("TMPDIR a missing folder") << "missing" << true;
        QTest::newRow("TMPDIR relative") << "Pellandrie" << true;
        QTest::newRow("TMPDIR a regular file, no fallback usable") << "file" << false;
    }

    // The user's own folder "Pellandrie" in the working directory is never
    // touched; undo works wherever the snapshots went, or the user is told
    // that they could not be written.
    void temporaryFolders()
    {
        QFETCH(QString, tmpdir);
        QFETCH(bool, fallbacks);
        static int count = 0;
        const QString work = root_.filePath(QStringLiteral("work%1").arg(++count));
        fixture::MakeUsersPellandrie(work);
        const QStringList before = fixture::FolderListing(work);
        QString tmp = tmpdir;
        if (tmpdir == "missing")
            tmp = root_.filePath(QStringLiteral("no such folder"));
        if (tmpdir == "file") {
            tmp = root_.filePath(QStringLiteral("a file"));
            fixture::WriteFile(tmp, "not a folder");
        }

        const Outcome outcome = run(work, {{QStringLiteral("TMPDIR"), tmp}},
                                    fallbacks ? QStringList() : QStringList{QStringLiteral("--no-fallbacks")});
        QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'|')));
        QVERIFY(outcome.lines.contains(QStringLiteral("window")));
        QVERIFY2(fixture::FolderListing(work) == before, qPrintable(fixture::FolderListing(work).join(u'|')));
        QVERIFY(!QFileInfo::exists(work + "/Pellandrie.lock"));
        const QString folder = outcome.lines.filter(QStringLiteral("undo folder: ")).value(0).mid(13);
        if (fallbacks) {
            QVERIFY(outcome.lines.contains(QStringLiteral("undone")));
            QVERIFY(outcome.lines.contains(QStringLiteral("redone")));
            QVERIFY(QDir::isAbsolutePath(folder));
            QVERIFY2(!folder.startsWith(work), qPrintable(folder));
            QVERIFY(outcome.lines.filter(QStringLiteral("message: ")).isEmpty());
        } else {
            QVERIFY(folder.isEmpty());
            // The crop and the two edits: each store says it could not write.
            QCOMPARE(outcome.lines.filter(QStringLiteral("message: ")),
                     QStringList(3, QStringLiteral("message: ") + RiravMask::StrSaveTempo
                                        + QStringLiteral("\\n(Pellandrie)")));
        }
    }

    void lockThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a character device") << "device";
    }

    // Anyone can put something in the shared temporary folder under the name
    // of the undo folder's lock: the start neither waits on it nor reads it
    // without end, and the snapshots go to a folder of the program's own.
    void lockThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString tmp = root_.filePath(QStringLiteral("tmp-lock-") + kind);
        QVERIFY(QDir().mkpath(tmp));
        const QString lock = tmp + QStringLiteral("/Pellandrie.lock");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lock));
        const Outcome outcome = run(root_.filePath(QStringLiteral("work")), {{QStringLiteral("TMPDIR"), tmp}});
        QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'|')));
        QVERIFY(outcome.lines.contains(QStringLiteral("window")));
        QVERIFY(outcome.lines.contains(QStringLiteral("undone")));
        QVERIFY(outcome.lines.contains(QStringLiteral("redone")));
        QVERIFY(outcome.lines.filter(QStringLiteral("message: ")).isEmpty());
        QVERIFY2(outcome.peakKiB < 300 * 1024, qPrintable(QString::number(outcome.peakKiB)));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &info), 0);
        QVERIFY(kind == "fifo" ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }

    // The private undo folder, taken when "Pellandrie" is not a folder, is
    // replaced by a link to a folder of the user's before the quit: the quit
    // and the end of the program leave that folder as it was.
    void privateUndoFolderReplacedBeforeTheQuit()
    {
        const QString tmp = root_.filePath(QStringLiteral("tmp-private"));
        QVERIFY(QDir().mkpath(tmp));
        fixture::WriteFile(tmp + QStringLiteral("/Pellandrie"), "not a folder");
        const QString users = root_.filePath(QStringLiteral("users-folder"));
        fixture::MakeUsersPellandrie(users);
        fixture::WriteFile(users + QStringLiteral("/Pellandrie/Tamblorin_1"), "the user's own file");
        const QStringList before = fixture::FolderListing(users);
        const Outcome outcome = run(root_.filePath(QStringLiteral("work")), {{QStringLiteral("TMPDIR"), tmp}},
                                    {QStringLiteral("--link-undo-folder-to"), users + QStringLiteral("/Pellandrie")});
        QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'|')));
        QVERIFY2(outcome.lines.contains(QStringLiteral("linked")), qPrintable(outcome.lines.join(u'|')));
        QVERIFY(outcome.lines.filter(QStringLiteral("undo folder: ")).value(0).contains(QStringLiteral("Pellandrie-")));
        QCOMPARE(fixture::FolderListing(users), before);
    }

    // The desktop's folders named by relative paths are invalid: the
    // preferences and the snapshots go to the user's own folders, and the
    // working directory is left as it was.
    void relativeDesktopFolders()
    {
        const QString work = root_.filePath(QStringLiteral("work-relative"));
        QVERIFY(QDir().mkpath(work));
        const Outcome outcome = run(work, {{QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("rel/config")},
                                           {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("rel/cache")}});
        QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'|')));
        QVERIFY(outcome.lines.contains(QStringLiteral("undone")));
        QVERIFY2(QDir(work).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 qPrintable(fixture::FolderListing(work).join(u'|')));
        QCOMPARE(outcome.lines.filter(QStringLiteral("preferences: ")),
                 QStringList{QStringLiteral("preferences: ")
                             + root_.filePath(QStringLiteral("home/.config/Pellandrie/MacPrefsTamblorin.txt"))});
        QVERIFY(QFileInfo(root_.filePath(QStringLiteral("home/.config/Pellandrie/MacPrefsTamblorin.txt"))).isFile());
    }
};

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], kChildFlag) == 0)
        return RunTheProgram(argc, argv);
    QApplication application(argc, argv);
    HostileStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilestart.moc"
