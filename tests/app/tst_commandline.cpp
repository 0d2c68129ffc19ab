/*
 * Starts the whole program against temporary folders, asks it to open two pictures, and checks
 * when and in what order they reach the engine's ShowAndCrop. That entry is swapped for a wrapper
 * that notes the file name and whether the window is exposed, then calls the original, so the
 * cropping state checked at the end comes from the real code.
 */
#include "appstate/AppShared.h"
#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "engine/OpenSaveSharePict.h"
#include "mainwindow/MW.h"
#include "support/ConfigFolder.h"

#include "../mainwindow/support/MWFixture.h"

#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// A picture named on the command line, with the real editing window: the
// window is drawn first, the picture opens after.
class CommandLineTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;
    QTemporaryDir home_, tmp_, pictures_;

private slots:
    void pictureOpensOnceTheWindowIsDrawn()
    {
        QVERIFY(home_.isValid() && tmp_.isValid() && pictures_.isValid());
        // Set before the program is built, so that whatever reads HOME from here on gets the
        // temporary folder.
        qputenv("HOME", home_.path().toLocal8Bit());
        const std::unique_ptr<AppObject> app = BuildProgram(*qApp);
        fixture::StartProgram(tmp_);
        const QString first = fixture::WritePicture(pictures_, QStringLiteral("first.png"),
                                                    fixture::Halves(300, 200, 0xFF2040C0u, 0xFFC04020u));
        const QString second = fixture::WritePicture(pictures_, QStringLiteral("second.png"),
                                                     fixture::Halves(200, 300, 0xFF20C040u, 0xFF4020C0u));

        QStringList opened;
        QList<bool> drawnBefore;
        const auto showAndCrop = App().Engine.ShowAndCrop;
        App().Engine.ShowAndCrop = [&](const QString& path) {
            const MW* window = MW::Existing();
            // windowHandle() is null until the native window exists, so it is tested before
            // isExposed().
            drawnBefore << (window && window->windowHandle() && window->windowHandle()->isExposed());
            opened << QFileInfo(path).fileName();
            showAndCrop(path);
        };
        app->Event_Open();
        app->OpenOnceDrawn({{first}, {second}});
        // Not in the open handler's own turn of the loop, which holds the first paint.
        QVERIFY(opened.isEmpty());
        // Runs the event loop until both names are in; comparing the whole list also checks their
        // order.
        QTRY_COMPARE(opened, (QStringList{QStringLiteral("first.png"), QStringLiteral("second.png")}));
        QCOMPARE(drawnBefore, (QList<bool>{true, true}));
        QVERIFY(OpenSaveSharePict::ModeCropping);
        QCOMPARE(OpenSaveSharePict::CropSize, 341); // the second picture, portrait
        App().Engine.ShowAndCrop = showAndCrop;
    }
};

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
