/*
 * Lists the machine's network interfaces and tells whether it is connected, taking each answer
 * from a replaceable function or, when that is empty, from Qt. The connection is asked of Qt's
 * reachability backend first, and of the interfaces when that gives no verdict. The list and this
 * fallback share the same tests for a usable interface and its address. The two sources have no
 * lock, so they must not be replaced while another thread asks.
 */
#include "NetworkInterfaces.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {
namespace {

std::function<QList<NetworkInterfaceInfo>()>& interfacesSource()
{
    static std::function<QList<NetworkInterfaceInfo>()> source;
    return source;
}

std::function<bool()>& connectedSource()
{
    static std::function<bool()> source;
    return source;
}

// IsRunning is left out here: an interface that is up but not running is listed, yet does not
// count as connected.
bool isUsable(const QNetworkInterface& interface)
{
    const auto flags = interface.flags();
    return interface.isValid() && (flags & QNetworkInterface::IsUp)
        && !(flags & QNetworkInterface::IsLoopBack);
}

// The entry that names the interface: IPv4 first, then a routable IPv6.
const QNetworkAddressEntry* chosenEntry(const QList<QNetworkAddressEntry>& entries)
{
    // The result points into entries, so the caller's list must outlive its use.
    for (const QNetworkAddressEntry& entry : entries)
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return &entry;
    for (const QNetworkAddressEntry& entry : entries)
        if (entry.ip().protocol() == QAbstractSocket::IPv6Protocol && !entry.ip().isLinkLocal())
            return &entry;
    return nullptr;
}

QList<NetworkInterfaceInfo> systemInterfaces()
{
    QList<NetworkInterfaceInfo> list;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!isUsable(interface))
            continue;
        // An interface without a chosen address is still listed, with these zero texts.
        NetworkInterfaceInfo info{QStringLiteral("0.0.0.0"), interface.hardwareAddress(),
                                  QStringLiteral("0.0.0.0")};
        // Held in a variable because the chosen entry points into it.
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        if (const QNetworkAddressEntry* entry = chosenEntry(entries)) {
            info.ipAddress = entry->ip().toString();
            info.subnetMask = entry->netmask().toString();
        }
        list << info;
    }
    return list;
}

bool interfacesSayConnected()
{
    // Only whether an entry exists matters here, so the temporary list may go once the condition
    // is evaluated.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        if (isUsable(interface) && (interface.flags() & QNetworkInterface::IsRunning)
            && chosenEntry(interface.addressEntries()))
            return true;
    return false;
}

bool systemConnected()
{
    // Loading the backend once is enough; without one the interfaces decide.
    static const bool backend = QNetworkInformation::loadDefaultBackend();
    if (backend) {
        if (const QNetworkInformation* information = QNetworkInformation::instance()) {
            switch (information->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            case QNetworkInformation::Reachability::Local:
            // A local network is enough: the question is not whether the internet can be reached.
            case QNetworkInformation::Reachability::Site:
            case QNetworkInformation::Reachability::Online:
                return true;
            case QNetworkInformation::Reachability::Unknown:
                break;
            }
        }
    }
    return interfacesSayConnected();
}

} // namespace

QList<NetworkInterfaceInfo> NetworkInterfaces()
{
    return interfacesSource() ? interfacesSource()() : systemInterfaces();
}

bool IsNetworkConnected()
{
    return connectedSource() ? connectedSource()() : systemConnected();
}

void SetNetworkInterfacesSource(std::function<QList<NetworkInterfaceInfo>()> source)
{
    interfacesSource() = std::move(source);
}

void SetNetworkConnectedSource(std::function<bool()> source)
{
    connectedSource() = std::move(source);
}

} // namespace platform
