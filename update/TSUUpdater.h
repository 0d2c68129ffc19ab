#pragma once

#include "platform/updater/SUUpdater.h"

// The program's updater: it writes what the update framework reports to the
// debug log and to the event-log window, and takes no part in a check.
class TSUUpdater : public platform::SUUpdater {
public:
    void Event_didFindValidUpdate(const updateframework::AppcastItem& item) override;
    void Event_didFinishLoadingAppcast(const updateframework::Appcast& appcast) override;
    void Event_updaterDidNotFindUpdate() override;
    void Event_willInstallUpdate(const updateframework::AppcastItem& item) override;
    void CheckVersion() const;

private:
    void log(const QString& text) const;
};
