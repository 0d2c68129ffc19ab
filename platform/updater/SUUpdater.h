#pragma once

#include "platform/updater/UpdaterPlugin.h"

#include <QFileInfo>
#include <QString>
#include <memory>
#include <stdexcept>

namespace platform {

// Raised by the update framework's calls; Message() is the text for the user.
class UpdateFrameworkException : public std::runtime_error {
public:
    explicit UpdateFrameworkException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The program's handle on the update framework. LoadFramework loads the
// updater plug-in from the framework folder once per process; an updater then
// starts checks and hands the framework's events to its virtual handlers,
// which do nothing unless a subclass overrides them.
class SUUpdater : private updateframework::UpdaterListener {
public:
    // The plug-in's file inside the framework folder, without prefix or suffix.
    static constexpr const char* PluginBaseName = "SparkleUpdater";

    // True when the plug-in in folder is loaded (now or before) and offers the
    // updater interface; false otherwise. Only the first successful folder counts.
    static bool LoadFramework(const QFileInfo& folder);
    static bool FrameworkLoaded();

    // Needs a loaded framework; raises UpdateFrameworkException otherwise.
    SUUpdater();
    virtual ~SUUpdater();
    SUUpdater(const SUUpdater&) = delete;
    SUUpdater& operator=(const SUUpdater&) = delete;

    void checkForUpdates();
    void checkForUpdateInformation();

protected:
    virtual void Event_didFindValidUpdate(const updateframework::AppcastItem&) {}
    virtual void Event_didFinishLoadingAppcast(const updateframework::Appcast&) {}
    virtual void Event_updaterDidNotFindUpdate() {}
    virtual void Event_willInstallUpdate(const updateframework::AppcastItem&) {}

private:
    void didFinishLoadingAppcast(const updateframework::Appcast& appcast) override;
    void didFindValidUpdate(const updateframework::AppcastItem& item) override;
    void updaterDidNotFindUpdate() override;
    void willInstallUpdate(const updateframework::AppcastItem& item) override;

    std::unique_ptr<updateframework::Updater> updater_;
};

} // namespace platform
