// The configure step checks the layers: a project laid out in the program's
// folders, each a target or two, configures while every link goes down and
// stops, naming both targets, at a link to a later layer.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Folder {
    const char* path;
    const char* lines;
};

// Two targets in the engine's folder (one in a subfolder), one in every other,
// each linking only what stands below it.
const Folder kFolders[] = {
    {"platform", "add_library(platform_core STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"},
    {"tools", "add_custom_target(pictures)\n"},
    {"appstate", "add_library(appstate STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                 "target_link_libraries(appstate PUBLIC platform_core)\n"},
    {"engine/blend", "add_library(engine_blend STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                     "target_link_libraries(engine_blend PUBLIC platform_core)\n"},
    {"engine", "add_subdirectory(blend)\n"
               "add_library(engine STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
               "target_link_libraries(engine PUBLIC engine_blend appstate)\n"},
    {"mainwindow", "add_library(mainwindow STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                   "add_library(tamblorin::mainwindow ALIAS mainwindow)\n"
                   "target_link_libraries(mainwindow PRIVATE engine)\n"},
    {"app", "add_executable(tamblorin ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
            "target_link_libraries(tamblorin PRIVATE mainwindow)\n"
            "add_dependencies(tamblorin pictures)\n"},
};

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(text) == text.size();
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

    QString source() const { return scratch_.filePath(QStringLiteral("source")); }

    // Lays the project out afresh, with extra appended to the CMakeLists.txt
    // of the folder extraFolder.
    bool layOut(const QString& extraFolder, const QByteArray& extra)
    {
        const QByteArray top = "cmake_minimum_required(VERSION 3.25)\n"
                               "project(LayerFixture LANGUAGES CXX)\n"
                               "include(\"" TAMBLORIN_LAYERS_MODULE "\")\n"
                               "tamblorin_add_layers()\n"
                               "tamblorin_check_layers()\n";
        if (!writeFile(source() + QStringLiteral("/CMakeLists.txt"), top)
            || !writeFile(source() + QStringLiteral("/unit.cpp"), "int unit() { return 0; }\n"))
            return false;
        for (const Folder& folder : kFolders) {
            const QString path = QString::fromLatin1(folder.path);
            const QByteArray lines = QByteArray(folder.lines) + (path == extraFolder ? extra : QByteArray());
            if (!writeFile(source() + u'/' + path + QStringLiteral("/CMakeLists.txt"), lines))
                return false;
        }
        return true;
    }

    // Configures the project (the same build folder for every case, so that
    // only the first looks for the compiler); the exit code, -1 when cmake did
    // not finish, and its output with every run of blanks and line ends as one blank.
    int configure(QString* output)
    {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(TAMBLORIN_CMAKE_COMMAND),
                    {QStringLiteral("-S"), source(), QStringLiteral("-B"),
                     scratch_.filePath(QStringLiteral("build")),
                     QStringLiteral("-G"), QStringLiteral(TAMBLORIN_CMAKE_GENERATOR),
                     QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAMBLORIN_MAKE_PROGRAM),
                     QStringLiteral("-DCMAKE_CXX_COMPILER=" TAMBLORIN_CXX_COMPILER)});
        const bool finished = cmake.waitForFinished(60000);
        *output = QString::fromLocal8Bit(cmake.readAll()).simplified();
        if (!finished) {
            cmake.kill();
            cmake.waitForFinished();
            return -1;
        }
        return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
    }

private slots:
    void initTestCase() { QVERIFY(scratch_.isValid()); }

    void links_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("complaint");  // empty: the configure step passes
        const QString engineUp = QStringLiteral(
            "Layer check: target 'engine' (folder engine) links target 'mainwindow' (folder mainwindow), "
            "which stands in a later layer.");
        QTest::newRow("every link down") << "engine" << QByteArray() << QString();
        QTest::newRow("within a folder and down") << "engine/blend"
            << QByteArray("target_link_libraries(engine_blend PRIVATE appstate)\n") << QString();
        QTest::newRow("engine up to the main window, private") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE mainwindow)\n") << engineUp;
        QTest::newRow("engine up to the main window, public") << "engine"
            << QByteArray("target_link_libraries(engine PUBLIC mainwindow)\n") << engineUp;
        QTest::newRow("engine up to the main window, interface only") << "engine"
            << QByteArray("target_link_libraries(engine INTERFACE mainwindow)\n") << engineUp;
        QTest::newRow("through an alias") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE tamblorin::mainwindow)\n") << engineUp;
        QTest::newRow("made in the upper folder") << "mainwindow"
            << QByteArray("target_link_libraries(engine PRIVATE mainwindow)\n") << engineUp;
        QTest::newRow("from a subfolder") << "engine/blend"
            << QByteArray("target_link_libraries(engine_blend PUBLIC mainwindow)\n")
            << QStringLiteral("Layer check: target 'engine_blend' (folder engine) links target "
                              "'mainwindow' (folder mainwindow), which stands in a later layer.");
        QTest::newRow("the application state up to the engine") << "appstate"
            << QByteArray("target_link_libraries(appstate PUBLIC engine)\n")
            << QStringLiteral("Layer check: target 'appstate' (folder appstate) links target "
                              "'engine' (folder engine), which stands in a later layer.");
    }
    void links()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, extra);
        QFETCH(QString, complaint);
        QVERIFY(layOut(folder, extra));
        QString output;
        const int code = configure(&output);
        if (complaint.isEmpty()) {
            QVERIFY2(code == 0, qPrintable(output));
            QVERIFY2(!output.contains(QStringLiteral("Layer check")), qPrintable(output));
            return;
        }
        QVERIFY2(code != 0, qPrintable(output));
        QVERIFY2(output.contains(complaint), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
