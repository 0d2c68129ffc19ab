#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace platform {

// One network interface as the framework lists it: its address, hardware
// address and subnet mask as texts. An interface without an address reads
// "0.0.0.0".
struct NetworkInterfaceInfo {
    QString ipAddress;
    QString hardwareAddress;
    QString subnetMask;
};

// The system's interfaces that are up and not the loopback, in the system's
// order; for each, its first IPv4 address, else its first IPv6 address that is
// not link-local.
QList<NetworkInterfaceInfo> NetworkInterfaces();

// Whether the system reports a connection to a network: the system's own
// reachability where a backend tells it, else an interface that is up and
// running with an address other than the loopback.
bool IsNetworkConnected();

// Tests replace the two answers; an empty function restores the system's.
void SetNetworkInterfacesSource(std::function<QList<NetworkInterfaceInfo>()> source);
void SetNetworkConnectedSource(std::function<bool()> source);

} // namespace platform
