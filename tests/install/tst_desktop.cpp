// `cmake --install` into a temporary prefix gives a program that a desktop can
// offer for pictures: its layout, its link, its desktop entry and icons, and
// the installed program started on a picture as a file manager would.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>
#include <filesystem>

namespace {

// Runs a program to its end; its exit code, or -1 when it did not finish.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    // Standard error is merged in, so a failure message built from the output also holds what the
    // program printed as errors.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // False after two minutes (120000 ms), and also when the program could not be started.
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    if (!finished) {
        // The kill is waited for, so that the QProcess is not destroyed with its child still
        // running.
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // After a crash the exit code means nothing, so a crash gives -1 as well and cannot pass for
    // 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// The test functions share one installed tree below prefix_. Qt Test calls initTestCase first and
// runs none of the others if it fails, so they can rely on a finished install.
class DesktopInstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    // The path must be relative: QDir::filePath returns an absolute one unchanged, which would
    // lead out of the prefix.
    QString installed(const QString& path) const { return QDir(prefix_.path()).filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        QString output;
        // `cmake --install` copies what is already built and builds nothing itself, so the build
        // directory must hold a finished build.
        const int code = run(QStringLiteral(TAMBLORIN_CMAKE_COMMAND),
                             {QStringLiteral("--install"), QStringLiteral(TAMBLORIN_BUILD_DIR),
                              QStringLiteral("--prefix"), prefix_.path()},
                             &output);
        QVERIFY2(code == 0, qPrintable(output));
    }

    // The build tree's layout under lib/tamblorin, reached through bin/tamblorin.
    void layoutAndLink()
    {
        const QFileInfo program(installed(QStringLiteral("lib/tamblorin/bin/tamblorin")));
        QVERIFY(program.isFile() && program.isExecutable());
        const QFileInfo link(installed(QStringLiteral("bin/tamblorin")));
        // Checked before the target is read: read_symlink throws on a file that is not a link, and
        // a failed QVERIFY leaves the function first.
        QVERIFY(link.isSymLink());
        // Relative, so that the installed tree may move as a whole.
        QCOMPARE(QString::fromStdString(std::filesystem::read_symlink(link.filePath().toStdString())),
                 QStringLiteral("../lib/tamblorin/bin/tamblorin"));
        // Canonical paths have their links resolved, so they are equal when the link's relative
        // target really leads to the program.
        QCOMPARE(QFileInfo(link.canonicalFilePath()), QFileInfo(program.canonicalFilePath()));

        // The PDF page drawer and the importer's decoder beside the program,
        // where the program looks for them.
        for (const char* helper : {"lib/tamblorin/bin/tamblorin-pdfpage",
                                   "lib/tamblorin/bin/tamblorin-importer"}) {
            const QFileInfo file(installed(QString::fromLatin1(helper)));
            QVERIFY2(file.isFile() && file.isExecutable(), helper);
        }

        for (const char* file : {"lib/tamblorin/bin/Sparkle.framework/libSparkleUpdater.so",
                                 "lib/tamblorin/bin/Sparkle.framework/updater.ini",
                                 "lib/tamblorin/Resources/Icon128.jpg",
                                 "lib/tamblorin/Resources/Documentation Mac/MacHelpTamblorinEnglish.pdf",
                                 "lib/tamblorin/Resources/Documentation Mac/MacHelpTamblorinFrench.pdf",
                                 "lib/tamblorin/Resources/Documentation Mac/MacHelpTamblorinGerman.pdf"})
            QVERIFY2(QFileInfo(installed(QString::fromLatin1(file))).isFile(), file);
    }

    void desktopEntryIsValid()
    {
        const QString entry = installed(QStringLiteral("share/applications/tamblorin.desktop"));
        QVERIFY(QFileInfo(entry).isFile());
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // The skip leaves the whole function, so the key checks below also run only where the
        // validator is found.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
        QString output;
        QCOMPARE(run(validator, {entry}, &output), 0);
        // The validator may print warnings and still exit with 0, so its output must be empty too.
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));

        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QString> keys;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (const qsizetype equals = line.indexOf(u'='); equals > 0)
                keys.insert(line.left(equals), line.mid(equals + 1));
        QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("tamblorin %F"));
        QCOMPARE(keys.value(QStringLiteral("Icon")), QStringLiteral("tamblorin"));
        QVERIFY(keys.value(QStringLiteral("Categories")).startsWith(u"Graphics;"));
        // The list may end in a semicolon; skipping empty parts keeps that from adding an empty
        // type.
        const QStringList types = keys.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
        // The kinds the program reads as pictures; the others would open as their icon.
        for (const char* type : {"image/png", "image/jpeg", "image/tiff", "image/gif", "image/bmp",
                                 "application/pdf", "image/vnd.adobe.photoshop", "image/x-pict",
                                 "image/jp2", "image/x-icns"})
            QVERIFY2(types.contains(QString::fromLatin1(type)), type);
        QVERIFY(!types.contains(QStringLiteral("image/svg+xml")));
    }

    void iconsAtTheUsualSizes()
    {
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const QString path =
                installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tamblorin.png").arg(side));
            const QImage icon(path);
            // The image is null when the file is missing or cannot be decoded; the pixel checks
            // below need a real image.
            QVERIFY2(!icon.isNull(), qPrintable(path));
            QCOMPARE(icon.size(), QSize(side, side));
            QVERIFY(icon.hasAlphaChannel());
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);                      // around the tile
            QCOMPARE(qAlpha(icon.pixel(side / 2, side / 2)), 255);      // the tile itself
        }
    }

    // Started through the link on a picture, as "Open with" does (Exec=tamblorin %F):
    // the main window's title names the file.
    void startsOnAPicture()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool.isEmpty())
            QSKIP("Xvfb or xdotool is not installed: the installed program is not started");

        // A home of its own keeps the user's settings out of the test and the test's out of
        // theirs. Declared before the processes, it is removed after they have stopped.
        QTemporaryDir home;
        const QString picture = QDir(home.path()).filePath(QStringLiteral("Open with me.png"));
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));

        // Xvfb picks a free display and writes its number on its standard output.
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        QString display;
        // Up to 100 waits of 100 ms, about ten seconds; a wait ends early when output arrives.
        for (int i = 0; i < 100 && display.isEmpty(); ++i) {
            server.waitForReadyRead(100);
            display = QString::fromLatin1(server.readAllStandardOutput()).trimmed();
        }
        // The guard that stops the processes does not exist yet, so the server is stopped by hand
        // here.
        if (display.isEmpty()) {
            server.kill();
            server.waitForFinished();
            QSKIP("Xvfb did not start");
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), u':' + display);
        // An inherited platform setting, or a Wayland session, could otherwise put the window
        // where xdotool does not see it.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        // Set besides HOME because an inherited XDG_CONFIG_HOME would take precedence over the
        // .config below it.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
        QProcess program;
        // Both are stopped whatever the outcome.
        const auto stop = qScopeGuard([&] {
            // The program goes first, while its display still exists. The guard is declared after
            // both processes, so it runs before they are destroyed, also when a failed check
            // returns early.
            program.kill();
            program.waitForFinished();
            server.kill();
            server.waitForFinished();
        });
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(installed(QStringLiteral("bin/tamblorin")), {picture});
        QVERIFY(program.waitForStarted());

        QProcess search;
        search.setProcessEnvironment(env);
        QString found;
        // Up to 150 rounds with a pause of 200 ms, so at least 30 seconds unless the window
        // appears or the program ends. qWait runs the event loop, which also keeps the program's
        // state up to date.
        for (int i = 0; i < 150 && found.isEmpty() && program.state() == QProcess::Running; ++i) {
            QTest::qWait(200);
            // xdotool takes the name as a regular expression: unescaped, the brackets would be a
            // character class that matches almost any title.
            search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--name"),
                                   QStringLiteral("\\[Open with me\\.png\\]")});
            search.waitForFinished(5000);
            found = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
        }
        const QString log = QString::fromLocal8Bit(program.readAll());
        QVERIFY2(!found.isEmpty(), qPrintable(QStringLiteral("no window names the picture; program said: ") + log));

        // It opened the picture as a document from outside: the newest recent file.
        const QString preferences =
            QDir(home.path()).filePath(QStringLiteral(".config/Pellandrie/MacPrefsTamblorin.txt"));
        // The file is opened afresh at each call, as it may not exist yet or may be rewritten;
        // failing to open counts as not listed yet.
        const auto listsThePicture = [&] {
            QFile file(preferences);
            return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(picture);
        };
        // The preferences may be written later than the title appears, so this retries for up to
        // ten seconds while the program is still running.
        QTRY_VERIFY_WITH_TIMEOUT(listsThePicture(), 10000);
    }
};

// The test itself needs no display: QImage works without a GUI application, and the core
// application supplies the event loop for the waits.
QTEST_GUILESS_MAIN(DesktopInstallTest)
#include "tst_desktop.moc"
