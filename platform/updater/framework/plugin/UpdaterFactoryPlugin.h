/*
 * Declares the Qt plugin's root object, through which a host that knows only the UpdaterFactory
 * interface obtains an updater without linking to its class.
 */
#pragma once

#include "platform/updater/UpdaterPlugin.h"

#include <QObject>

namespace updateframework {

class UpdaterFactoryPlugin : public QObject, public UpdaterFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UpdateFramework_UpdaterFactory_iid)
    Q_INTERFACES(updateframework::UpdaterFactory)
public:
    std::unique_ptr<Updater> createUpdater(const QString& frameworkFolder,
                                           UpdaterListener& listener) override;
};

} // namespace updateframework
