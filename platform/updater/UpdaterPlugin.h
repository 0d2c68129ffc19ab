#pragma once

#include "platform/updater/Appcast.h"

#include <QString>
#include <QtPlugin>
#include <memory>

// The interface between a program and the updater plug-in that it loads at
// run time. The plug-in reads its feed and keys from its own folder; the
// program only starts checks and hears the events.
namespace updateframework {

// What the updater reports, on the thread of the program's event loop.
class UpdaterListener {
public:
    // The feed was read and understood.
    virtual void didFinishLoadingAppcast(const Appcast& appcast) = 0;
    // The feed offers a version newer than the running program.
    virtual void didFindValidUpdate(const AppcastItem& item) = 0;
    // The feed offers nothing newer.
    virtual void updaterDidNotFindUpdate() = 0;
    // The download passed its signature check, was saved and is being offered
    // to the user. Nothing is ever run or installed by the updater.
    virtual void willInstallUpdate(const AppcastItem& item) = 0;

protected:
    ~UpdaterListener() = default;
};

class Updater {
public:
    virtual ~Updater() = default;
    // A check that the user asked for: the updater's own window shows its
    // course and result, and a found update may be downloaded from there.
    virtual void checkForUpdates() = 0;
    // A quiet check: the events only, no window and no download.
    virtual void checkForUpdateInformation() = 0;
};

// The plug-in's root object.
class UpdaterFactory {
public:
    virtual ~UpdaterFactory() = default;
    // An updater configured from the files in frameworkFolder, reporting to
    // listener (which must outlive it). The running program's version is
    // QCoreApplication::applicationVersion().
    virtual std::unique_ptr<Updater> createUpdater(const QString& frameworkFolder,
                                                   UpdaterListener& listener) = 0;
};

} // namespace updateframework

#define UpdateFramework_UpdaterFactory_iid "UpdateFramework.UpdaterFactory/1"
Q_DECLARE_INTERFACE(updateframework::UpdaterFactory, UpdateFramework_UpdaterFactory_iid)
