// The layers of the program's own tree: a file of the engine, compiled as the
// build compiles the engine, finds the headers of the engine and of the
// layers below and not those of the main window or of the application shell;
// and a link of the engine to the main window through a generator expression
// stops the configure step of the whole tree.
#include "support/CMakeRuns.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace cmakeruns;

class TreeTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch_;
    QString compileFolder_;
    QStringList compileCommand_; // the engine's, with the source and the object left out

private slots:
    void initTestCase()
    {
        QVERIFY(scratch_.isValid());
        QFile file(QStringLiteral(TAMBLORIN_COMPILE_COMMANDS));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString engineFolder = QStringLiteral(TAMBLORIN_SOURCE_DIR "/engine/");
        const QJsonArray commands = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& value : commands) {
            const QJsonObject entry = value.toObject();
            const QString source = entry.value(QStringLiteral("file")).toString();
            // A file of the engine's own folder, not of a subfolder.
            if (!source.startsWith(engineFolder) || source.mid(engineFolder.size()).contains(u'/'))
                continue;
            QStringList words = QProcess::splitCommand(entry.value(QStringLiteral("command")).toString());
            const qsizetype object = words.indexOf(QStringLiteral("-o"));
            const qsizetype compile = words.indexOf(QStringLiteral("-c"));
            if (object < 0 || compile < 0 || compile + 1 >= words.size())
                continue;
            words.remove(compile, 2);
            words.remove(words.indexOf(QStringLiteral("-o")), 2);
            compileFolder_ = entry.value(QStringLiteral("directory")).toString();
            compileCommand_ = words;
            break;
        }
        QVERIFY2(!compileCommand_.isEmpty(), "no compile command of the engine");
    }

    void engineIncludes_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("compiles");
        QTest::newRow("its own folder") << "engine/PicList.h" << true;
        QTest::newRow("its blend") << "engine/blend/ColorBlend.h" << true;
        QTest::newRow("the platform's core") << "platform/core/Picture.h" << true;
        QTest::newRow("the application state") << "appstate/AppShared.h" << true;
        QTest::newRow("the main window") << "mainwindow/MW.h" << false;
        QTest::newRow("the application shell's preferences") << "app/shell/Preferences.h" << false;
        QTest::newRow("the effect dialogs") << "effects/WVignette.h" << false;
    }
    void engineIncludes()
    {
        QFETCH(QString, header);
        QFETCH(bool, compiles);
        QVERIFY2(QFileInfo::exists(QStringLiteral(TAMBLORIN_SOURCE_DIR "/") + header), qPrintable(header));
        const QString probe = scratch_.filePath(QStringLiteral("LayerProbe.cpp"));
        QVERIFY(WriteFile(probe, "#include \"" + header.toUtf8() + "\"\n"));
        QStringList arguments = compileCommand_.mid(1);
        arguments << QStringLiteral("-fsyntax-only") << probe;
        QString output;
        const int code = Run(compileCommand_.first(), arguments, compileFolder_, &output);
        if (compiles) {
            QVERIFY2(code == 0, qPrintable(output));
            return;
        }
        QVERIFY2(code > 0, qPrintable(output));
        QVERIFY2(HeaderNotFound(output, header), qPrintable(output));
    }

    // The whole tree, seen through links but for the engine's CMakeLists.txt,
    // which gains the link.
    void engineLinksThroughAGeneratorExpression()
    {
        const QDir tree(QStringLiteral(TAMBLORIN_SOURCE_DIR));
        const QString copy = scratch_.filePath(QStringLiteral("tree"));
        QVERIFY(QDir().mkpath(copy + QStringLiteral("/engine")));
        const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
        for (const QFileInfo& entry : tree.entryInfoList(all)) {
            // Build folders stay out: they belong to their own configure steps.
            if (entry.fileName() == QStringLiteral(".git") || entry.fileName() == QStringLiteral("engine")
                || QFileInfo::exists(entry.filePath() + QStringLiteral("/CMakeCache.txt")))
                continue;
            QVERIFY(QFile::link(entry.absoluteFilePath(), copy + u'/' + entry.fileName()));
        }
        for (const QFileInfo& entry : QDir(tree.filePath(QStringLiteral("engine"))).entryInfoList(all)) {
            if (entry.fileName() != QStringLiteral("CMakeLists.txt"))
                QVERIFY(QFile::link(entry.absoluteFilePath(), copy + QStringLiteral("/engine/") + entry.fileName()));
        }
        QFile lists(tree.filePath(QStringLiteral("engine/CMakeLists.txt")));
        QVERIFY(lists.open(QIODevice::ReadOnly));
        QVERIFY(WriteFile(copy + QStringLiteral("/engine/CMakeLists.txt"),
                          lists.readAll() + "\ntarget_link_libraries(engine PRIVATE $<$<BOOL:1>:mainwindow>)\n"));

        QString output;
        const int code = Run(QStringLiteral(TAMBLORIN_CMAKE_COMMAND),
                             {QStringLiteral("-S"), copy, QStringLiteral("-B"), scratch_.filePath(QStringLiteral("build")),
                              QStringLiteral("-G"), QStringLiteral(TAMBLORIN_CMAKE_GENERATOR),
                              QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAMBLORIN_MAKE_PROGRAM),
                              QStringLiteral("-DCMAKE_CXX_COMPILER=" TAMBLORIN_CXX_COMPILER),
                              QStringLiteral("-DTAMBLORIN_BENCH=OFF")},
                             scratch_.path(), &output);
        QVERIFY2(code > 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("Layer check: target 'engine' (folder engine) links target "
                                                "'mainwindow' through a generator expression")),
                 qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TreeTest)
#include "tst_tree.moc"
