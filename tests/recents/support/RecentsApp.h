#pragma once

#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "localisation/RiravBasic.h"
#include "tests/app/support/FakeMainWindow.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A fresh home for the test program: the preferences file lands in it. Made
// before anything asks QStandardPaths for a folder.
struct FreshHome {
    QTemporaryDir dir;
    FreshHome()
    {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral(".config")).toUtf8());
    }
};

// The application object started as the program starts it, over a main
// window without a window, and a folder of pictures to open.
struct RecentsApp {
    std::unique_ptr<AppObject> app;
    FakeMainWindow* window = nullptr;
    QStringList opened;  // paths the engine was asked to show
    QTemporaryDir pictures;

    // Starts the program (again): a new application object reads the
    // preferences file that the last one wrote.
    void Start()
    {
        app.reset();
        app = std::make_unique<AppObject>([this](QMenuBar* bar) {
            window = new FakeMainWindow;
            window->SetMenuBar(bar);
            return window;
        });
        App().Engine.ShowAndCrop = [this](const QString& path) { opened << path; };
        app->Event_Open();
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }
    void Stop()
    {
        app.reset();
        App().Engine = {};
    }

    // A picture file under the pictures folder, with its folders; its absolute path.
    QString MakePicture(const QString& relative) const
    {
        const QString path = pictures.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write("P1\n1 1\n0\n");
        return QFileInfo(path).absoluteFilePath();
    }

    // The lines of the preferences file.
    static QStringList PrefsLines()
    {
        QFile file(App().PrefFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.split(u'\n');
    }
    // The recent-files lines: the count, the paths and the default index.
    static QStringList PrefsRecentLines()
    {
        const QStringList lines = PrefsLines();
        const qsizetype label = lines.indexOf(QStringLiteral("NbrRecents"));
        if (label < 0)
            return {};
        const int count = lines.value(label + 1).toInt();
        return lines.mid(label + 1, count + 2);
    }
};
