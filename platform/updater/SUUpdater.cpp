/*
 * Loads the updater plug-in and relays between it and the program. LoadFramework has to succeed
 * before an SUUpdater is constructed, because the constructor takes the factory from process-wide
 * state and throws without one. Checks go down to the plug-in's updater, and its listener calls
 * come back through private overrides to the Event_ handlers.
 */
#include "SUUpdater.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include <QDir>
#include <QPluginLoader>

namespace platform {
namespace {

struct Framework {
    updateframework::UpdaterFactory* factory = nullptr;
    QString folder;
};

Framework& framework()
{
    static Framework loaded;
    return loaded;
}

} // namespace

bool SUUpdater::LoadFramework(const QFileInfo& folder)
{
    if (framework().factory)
        return true;
    if (!folder.isDir())
        return false;
    const QString folderPath = folder.absoluteFilePath();
    // The loader owns the plug-in for the whole process: it is never unloaded.
    auto* loader = new QPluginLoader(QDir(folderPath).filePath(QLatin1String(PluginBaseName)));
    auto* factory = qobject_cast<updateframework::UpdaterFactory*>(loader->instance());
    if (!factory) {
        delete loader;
        return false;
    }
    // Set only once the interface has been found, so a failed attempt leaves the state empty and
    // another folder can still be tried.
    framework() = {factory, folderPath};
    return true;
}

bool SUUpdater::FrameworkLoaded()
{
    return framework().factory != nullptr;
}

SUUpdater::SUUpdater()
{
    const Framework& loaded = framework();
    if (!loaded.factory)
        throw UpdateFrameworkException(Tr(updateframework::Text::NotLoaded));
    // This object is the listener; updater_ is a member, so it is destroyed before the listener
    // base it reports to.
    updater_ = loaded.factory->createUpdater(loaded.folder, *this);
    if (!updater_)
        throw UpdateFrameworkException(Tr(updateframework::Text::NoUpdater));
}

SUUpdater::~SUUpdater() = default;

void SUUpdater::checkForUpdates()
{
    updater_->checkForUpdates();
}

void SUUpdater::checkForUpdateInformation()
{
    updater_->checkForUpdateInformation();
}

void SUUpdater::didFinishLoadingAppcast(const updateframework::Appcast& appcast)
{
    Event_didFinishLoadingAppcast(appcast);
}

void SUUpdater::didFindValidUpdate(const updateframework::AppcastItem& item)
{
    Event_didFindValidUpdate(item);
}

void SUUpdater::updaterDidNotFindUpdate()
{
    Event_updaterDidNotFindUpdate();
}

void SUUpdater::willInstallUpdate(const updateframework::AppcastItem& item)
{
    Event_willInstallUpdate(item);
}

} // namespace platform
