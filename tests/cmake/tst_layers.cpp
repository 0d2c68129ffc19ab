// The configure step checks the layers: a project laid out in the program's
// folders, each a target or two, configures while every link goes down and
// stops, naming both targets, at a link to a later layer or sub-layer and at
// a link to a target of the layers through a generator expression. A library
// of a layer compiles against the headers of its layer and those below only.
#include "support/CMakeRuns.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One folder of the fixture: path counts from the project's root and lines is the text of its
// CMakeLists.txt. The order in kFolders is free, since WriteFile makes missing parents;
// engine/blend stands before engine.
struct Folder {
    const char* path;
    const char* lines;
};

// Two targets in the engine's folder (one in a subfolder), two in the
// platform's subfolders, one in every other folder, each linking only what
// stands below it.
const Folder kFolders[] = {
    {"platform", "add_subdirectory(core)\n"
                 "add_subdirectory(widgets)\n"},
    {"platform/core", "add_library(platform_core STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"},
    {"platform/widgets", "add_library(platform_widgets STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                         "target_link_libraries(platform_widgets PUBLIC platform_core)\n"},
    {"tools", "add_custom_target(pictures)\n"},
    {"appstate", "add_library(appstate STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                 "target_link_libraries(appstate PUBLIC platform_core)\n"},
    {"engine/blend", "add_library(engine_blend STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                     "target_link_libraries(engine_blend PUBLIC platform_core)\n"},
    {"engine", "add_subdirectory(blend)\n"
               "add_library(engine STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
               "target_link_libraries(engine PUBLIC engine_blend appstate)\n"},
    {"app/shell", "add_library(app_shell STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                  "target_link_libraries(app_shell PUBLIC appstate)\n"},
    {"mainwindow", "add_library(mainwindow STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
                   "add_library(tamblorin::mainwindow ALIAS mainwindow)\n"
                   "target_link_libraries(mainwindow PRIVATE engine)\n"},
    {"app", "add_executable(tamblorin ${CMAKE_SOURCE_DIR}/unit.cpp)\n"
            "target_link_libraries(tamblorin PRIVATE mainwindow app_shell)\n"
            "add_dependencies(tamblorin pictures)\n"},
};

} // namespace

using namespace cmakeruns;

// Each case rewrites the source folder in scratch_, configures it into the build folder beside it
// and reads the exit code and the output. The build folder stays from case to case; only the
// sources start afresh.
class LayersTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;

    // The same path for every case: CMake refuses a build folder whose cache was made for another
    // source folder.
    QString source() const { return scratch_.filePath(QStringLiteral("source")); }

    // Lays the project out afresh, with extra appended to the CMakeLists.txt
    // of the folder extraFolder and the files of files (path from the
    // project's root, then text) added. Every folder has a header Api.h.
    bool layOut(const QString& extraFolder, const QByteArray& extra,
                const QList<std::pair<QString, QByteArray>>& files = {})
    {
        // The macros are string literals that the compiler joins with their neighbours, so the
        // fixture includes the module files they name. No folder is added by hand here; the
        // targets come in through tamblorin_add_layers(), which therefore runs before the check.
        const QByteArray top = "cmake_minimum_required(VERSION 3.25)\n"
                               "project(LayerFixture LANGUAGES CXX)\n"
                               "include(\"" TAMBLORIN_CMAKE_MODULE "\")\n"
                               "include(\"" TAMBLORIN_LAYERS_MODULE "\")\n"
                               "tamblorin_add_layers()\n"
                               "tamblorin_check_layers()\n";
        // removeRecursively also returns true when the folder does not exist, so the first case
        // gets past it. Without the removal, a Probe.cpp of an earlier case would stay in its
        // folder.
        if (!QDir(source()).removeRecursively()
            || !WriteFile(source() + QStringLiteral("/CMakeLists.txt"), top)
            || !WriteFile(source() + QStringLiteral("/unit.cpp"), "int unit() { return 0; }\n"))
            return false;
        for (const Folder& folder : kFolders) {
            const QString path = QString::fromLatin1(folder.path);
            // extra lands on a line of its own because the texts in kFolders end with a line
            // break. The match is exact: "engine" does not reach engine/blend, and a folder
            // missing from kFolders gets extra nowhere, without an error.
            const QByteArray lines = QByteArray(folder.lines) + (path == extraFolder ? extra : QByteArray());
            if (!WriteFile(source() + u'/' + path + QStringLiteral("/CMakeLists.txt"), lines)
                || !WriteFile(source() + u'/' + path + QStringLiteral("/Api.h"), "#pragma once\n"))
                return false;
        }
        for (const auto& [path, text] : files) {
            if (!WriteFile(source() + u'/' + path, text))
                return false;
        }
        return true;
    }

    // Runs cmake with these arguments in the scratch folder.
    int runCMake(const QStringList& arguments, QString* output)
    {
        return Run(QStringLiteral(TAMBLORIN_CMAKE_COMMAND), arguments, scratch_.path(), output);
    }

    // Builds one target of the configured project.
    int build(const QString& target, QString* output)
    {
        // Only this target and what it depends on are built, so the other targets of the fixture
        // cost no time and cannot fail the case. A configure that passed must come first.
        return runCMake({QStringLiteral("--build"), scratch_.filePath(QStringLiteral("build")),
                         QStringLiteral("--target"), target},
                        output);
    }

    // Configures the project (the same build folder for every case, so that
    // only the first looks for the compiler).
    int configure(QString* output)
    {
        return runCMake({QStringLiteral("-S"), source(), QStringLiteral("-B"),
                         scratch_.filePath(QStringLiteral("build")),
                         QStringLiteral("-G"), QStringLiteral(TAMBLORIN_CMAKE_GENERATOR),
                         QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAMBLORIN_MAKE_PROGRAM),
                         QStringLiteral("-DCMAKE_CXX_COMPILER=" TAMBLORIN_CXX_COMPILER)},
                        output);
    }

private slots:
    void initTestCase() { QVERIFY(scratch_.isValid()); }

    void links_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("complaint");  // empty: the configure step passes
        // The complaints are written with single blanks, because Run has folded the line breaks
        // and indents that cmake puts into a long message.
        const QString engineUp = QStringLiteral(
            "Layer check: target 'engine' (folder engine) links target 'mainwindow' (folder mainwindow), "
            "which stands in a later layer.");
        QTest::newRow("every link down") << "engine" << QByteArray() << QString();
        QTest::newRow("within a folder and down") << "engine/blend"
            << QByteArray("target_link_libraries(engine_blend PRIVATE appstate)\n") << QString();
        // mainwindow already links engine, so this closes a cycle. CMake allows cycles among
        // static libraries, which leaves it to the layer check to refuse the link.
        QTest::newRow("engine up to the main window, private") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE mainwindow)\n") << engineUp;
        QTest::newRow("engine up to the main window, public") << "engine"
            << QByteArray("target_link_libraries(engine PUBLIC mainwindow)\n") << engineUp;
        // An INTERFACE link appears only in INTERFACE_LINK_LIBRARIES and not in LINK_LIBRARIES, so
        // a check that read just the latter would miss this row.
        QTest::newRow("engine up to the main window, interface only") << "engine"
            << QByteArray("target_link_libraries(engine INTERFACE mainwindow)\n") << engineUp;
        QTest::newRow("through an alias") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE tamblorin::mainwindow)\n") << engineUp;
        // The same link of the same target, written in another folder's CMakeLists.txt: what
        // counts is the folder where engine was made, not the one where the call stands.
        QTest::newRow("made in the upper folder") << "mainwindow"
            << QByteArray("target_link_libraries(engine PRIVATE mainwindow)\n") << engineUp;
        // Between layers the complaint gives the layer's folder, engine, although the target was
        // made in engine/blend; between sub-layers, as in the rows below, it gives the full
        // folder.
        QTest::newRow("from a subfolder") << "engine/blend"
            << QByteArray("target_link_libraries(engine_blend PUBLIC mainwindow)\n")
            << QStringLiteral("Layer check: target 'engine_blend' (folder engine) links target "
                              "'mainwindow' (folder mainwindow), which stands in a later layer.");
        QTest::newRow("the application state up to the engine") << "appstate"
            << QByteArray("target_link_libraries(appstate PUBLIC engine)\n")
            << QStringLiteral("Layer check: target 'appstate' (folder appstate) links target "
                              "'engine' (folder engine), which stands in a later layer.");

        QTest::newRow("a sub-layer down") << "platform/widgets"
            << QByteArray("target_link_libraries(platform_widgets PRIVATE platform_core)\n") << QString();
        // A target made in engine itself ranks as a sub-layer above engine/blend, so engine may
        // link engine_blend but not the other way round.
        QTest::newRow("the blend up to the engine's own folder") << "engine/blend"
            << QByteArray("target_link_libraries(engine_blend PRIVATE engine)\n")
            << QStringLiteral("Layer check: target 'engine_blend' (folder engine/blend) links target "
                              "'engine' (folder engine), which stands in a later sub-layer of engine.");
        QTest::newRow("the platform's core up to its widgets") << "platform/core"
            << QByteArray("target_link_libraries(platform_core PUBLIC platform_widgets)\n")
            << QStringLiteral("Layer check: target 'platform_core' (folder platform/core) links target "
                              "'platform_widgets' (folder platform/widgets), which stands in a later "
                              "sub-layer of platform.");
        // No link is at issue here: platform keeps its targets in core and widgets, and one made
        // in platform itself belongs to neither. The engine differs, as its own folder may hold a
        // target.
        QTest::newRow("a target beside the sub-layers") << "platform"
            << QByteArray("add_library(platform_loose STATIC ${CMAKE_SOURCE_DIR}/unit.cpp)\n")
            << QStringLiteral("Layer check: folder platform stands in the layer platform but in none "
                              "of its sub-layers");

        const QString engineThrough = QStringLiteral(
            "Layer check: target 'engine' (folder engine) links target 'mainwindow' through a "
            "generator expression");
        // Generator expressions are evaluated at generation, after the CMakeLists.txt files have
        // run, so the complaint has to come from the name in the text. Here $<BOOL:1> gives 1 and
        // the whole would become mainwindow.
        QTest::newRow("up through a generator expression") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE $<$<BOOL:1>:mainwindow>)\n") << engineThrough;
        QTest::newRow("up through a generator expression, public") << "engine"
            << QByteArray("target_link_libraries(engine PUBLIC $<TARGET_NAME_IF_EXISTS:mainwindow>)\n")
            << engineThrough;
        // The quotes keep this one argument, but a CMake list splits at the semicolon, into
        // "$<$<BOOL:1>:appstate" and "mainwindow>". The complaint must still name appstate, the
        // first target, though it stands below the engine.
        QTest::newRow("up through a generator expression of a list") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE \"$<$<BOOL:1>:appstate;mainwindow>\")\n")
            << QStringLiteral("Layer check: target 'engine' (folder engine) links target 'appstate' "
                              "through a generator expression");
        QTest::newRow("up through a generator expression and an alias") << "engine"
            << QByteArray("target_link_libraries(engine INTERFACE $<$<BOOL:1>:tamblorin::mainwindow>)\n")
            << engineThrough;
        // Written plainly, this link would be allowed; through an expression its direction does
        // not matter.
        QTest::newRow("down through a generator expression") << "mainwindow"
            << QByteArray("target_link_libraries(mainwindow PRIVATE $<$<BOOL:1>:appstate>)\n")
            << QStringLiteral("Layer check: target 'mainwindow' (folder mainwindow) links target "
                              "'appstate' through a generator expression");
        QTest::newRow("a generator expression naming no target of the layers") << "engine"
            << QByteArray("target_link_libraries(engine PRIVATE $<$<BOOL:0>:m>)\n") << QString();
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
            // A check that only printed a warning would leave the exit code at 0, so the output is
            // searched as well.
            QVERIFY2(!output.contains(QStringLiteral("Layer check")), qPrintable(output));
            return;
        }
        // The code alone proves little: Run gives -1 for a cmake that did not start, and other
        // configure errors are nonzero too. The complaint ties the failure to the layer check.
        QVERIFY2(code != 0, qPrintable(output));
        QVERIFY2(output.contains(complaint), qPrintable(output));
    }

    // A library made by the program's own function in folder includes one
    // header; it compiles only when the header stands in its layer or below.
    void includes_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("compiles");
        QTest::newRow("the engine's own folder") << "engine" << "engine/Api.h" << true;
        QTest::newRow("the engine's blend") << "engine" << "engine/blend/Api.h" << true;
        QTest::newRow("the engine down to the application state") << "engine" << "appstate/Api.h" << true;
        QTest::newRow("the engine down to the platform") << "engine" << "platform/core/Api.h" << true;
        QTest::newRow("the main window down to the engine") << "mainwindow" << "engine/Api.h" << true;
        QTest::newRow("the program down to the application shell") << "app" << "app/shell/Api.h" << true;
        QTest::newRow("the widgets down to the core") << "platform/widgets" << "platform/core/Api.h" << true;
        // Every folder has an Api.h, so in the rows marked false the file exists and only the
        // include roots keep it from being found.
        QTest::newRow("the engine up to the main window") << "engine" << "mainwindow/Api.h" << false;
        QTest::newRow("the engine up to the application shell") << "engine" << "app/shell/Api.h" << false;
        QTest::newRow("the engine up to the program") << "engine" << "app/Api.h" << false;
        QTest::newRow("the blend up to the engine's own folder") << "engine/blend" << "engine/Api.h" << false;
        QTest::newRow("the platform's core up to its widgets") << "platform/core" << "platform/widgets/Api.h"
                                                                << false;
        QTest::newRow("the application state up to the engine") << "appstate" << "engine/Api.h" << false;
    }
    void includes()
    {
        QFETCH(QString, folder);
        QFETCH(QString, header);
        QFETCH(bool, compiles);
        // For engine/Api.h in the folder engine, the compiler first looks beside Probe.cpp, for
        // engine/engine/Api.h, which does not exist; the header can then be found only through an
        // include root.
        const QByteArray probe = "#include \"" + header.toUtf8() + "\"\nint probe() { return 0; }\n";
        QVERIFY(layOut(folder, "tamblorin_add_library(probe)\n", {{folder + QStringLiteral("/Probe.cpp"), probe}}));
        QString output;
        // Configuring must pass for the false rows too: an include spelled from the root is left
        // to the compiler to refuse.
        QVERIFY2(configure(&output) == 0, qPrintable(output));
        const int code = build(QStringLiteral("probe"), &output);
        if (compiles) {
            QVERIFY2(code == 0, qPrintable(output));
            return;
        }
        QVERIFY2(code != 0, qPrintable(output));
        // Another compile error would also give a nonzero code, so the compiler has to say that
        // this header is the one it missed.
        QVERIFY2(HeaderNotFound(output, header), qPrintable(output));
    }

    // An include that climbs out of its folder would pass by the include
    // roots: the configure step refuses it.
    void climbingInclude()
    {
        // From engine, ../mainwindow/Api.h leads to a header that layOut has written, so the
        // compiler would find it from the source's own folder without any include root. That is
        // why this case ends at the configure step and builds nothing.
        QVERIFY(layOut(QStringLiteral("engine"), "tamblorin_add_library(probe)\n",
                       {{QStringLiteral("engine/Probe.cpp"), "#include \"../mainwindow/Api.h\"\n"}}));
        QString output;
        QVERIFY2(configure(&output) != 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("Layer check: engine/Probe.cpp includes ../mainwindow/Api.h")),
                 qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
