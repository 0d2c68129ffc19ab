/*
 * Makes a new PluginUpdater on each call and hands its ownership to the caller; the factory keeps
 * no reference to it.
 */
#include "UpdaterFactoryPlugin.h"

#include "PluginUpdater.h"

namespace updateframework {

std::unique_ptr<Updater> UpdaterFactoryPlugin::createUpdater(const QString& frameworkFolder,
                                                             UpdaterListener& listener)
{
    return std::make_unique<PluginUpdater>(frameworkFolder, listener);
}

} // namespace updateframework
