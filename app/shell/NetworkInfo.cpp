#include "NetworkInfo.h"

#include "appstate/AppShared.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/LinkLabel.h"
#include "platform/core/NetworkInterfaces.h"

#include <QLabel>

namespace NetworkInfo {
namespace {

void setPlaceholders(AppShared& app)
{
    app.IPAdress = QStringLiteral("???.???.???.???");
    app.MACAdress = QStringLiteral("XX:XX:XX:XX:XX:XX");
    app.SubnetMask = QStringLiteral("XXX.XXX.XXX.0");
}

} // namespace

void GetNetworkInterface(AppShared& app)
{
    const QList<platform::NetworkInterfaceInfo> interfaces = platform::NetworkInterfaces();
    const platform::NetworkInterfaceInfo* found = nullptr;
    for (const platform::NetworkInterfaceInfo& interface : interfaces) {
        // Written on each pass, so it holds the right address when the loop stops; without a match
        // setPlaceholders replaces it.
        app.IPAdress = interface.ipAddress;
        if (interface.ipAddress != u"0.0.0.0") {
            found = &interface;
            break;
        }
    }
    if (found) {
        app.MACAdress = found->hardwareAddress;
        app.SubnetMask = found->subnetMask;
    } else {
        setPlaceholders(app);
    }

    AboutDlg& about = AboutDlg::Instance();
    const bool connected = platform::IsNetworkConnected();
    if (!connected)
        setPlaceholders(app);
    about.STURL()->setVisible(connected);
    about.STUpdate()->setVisible(connected);
    about.hide();
}

} // namespace NetworkInfo
