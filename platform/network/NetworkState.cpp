/*
 * Answers whether there is a network by asking up to three sources in turn: an installed hook,
 * Qt's reachability backend, then the list of interfaces. The first that can tell decides, so a
 * hook hides the real state until an empty function replaces it.
 */
#include "NetworkState.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {
namespace {

std::function<bool()>& hook()
{
    static std::function<bool()> answer;
    return answer;
}

bool anInterfaceIsUp()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& candidate : interfaces) {
        const auto flags = candidate.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        // An interface can be running without an address, and then it doesn't count as a
        // connection.
        if (!candidate.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool IsNetworkConnected()
{
    if (hook())
        return hook()();
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        // A backend that cannot tell leaves the answer to the interfaces.
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability != QNetworkInformation::Reachability::Disconnected;
    }
    return anInterfaceIsUp();
}

void SetNetworkConnectedHook(std::function<bool()> hook_)
{
    hook() = std::move(hook_);
}

} // namespace platform
