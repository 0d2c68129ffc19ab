#pragma once

#include "appstate/AppShared.h"
#include "app/shell/MainMenuBar.h"
#include "localisation/RiravBasic.h"
#include "platform/core/NetworkInterfaces.h"
#include "tests/app/support/ConfigFolder.h"
#include "tests/app/support/FakeMessageBoxes.h"
#include "update/SparkleModule.h"

#include <QStringList>
#include <memory>

// What the update check needs of the application: the menu bar, message
// boxes that answer by themselves, a network that is there or not, and the
// English texts.
struct UpdateFixture {
    ConfigFolder config;
    FakeMessageBoxes boxes;
    std::unique_ptr<MainMenuBar> bar{&MainMenuBar::Instance()};
    bool connected = true;
    int networkRefreshes = 0;

    UpdateFixture()
    {
        platform::SetNetworkConnectedSource([this] { return connected; });
        App().GetNetworkInterface = [this] { ++networkRefreshes; };
        SparkleModule::Register();
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }
    ~UpdateFixture()
    {
        SparkleModule::Release();
        platform::SetNetworkConnectedSource(nullptr);
        App().GetNetworkInterface = nullptr;
    }

    QStringList texts() const
    {
        QStringList shown;
        for (const auto& request : boxes.shown)
            shown << request.text;
        return shown;
    }
};
