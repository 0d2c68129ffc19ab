#pragma once

struct AppShared;

// The address data of the machine's first network interface with an address,
// for the About window, which also shows its web-site lines only while the
// system reports a network connection.
namespace NetworkInfo {

// Fills app.IPAdress, app.MACAdress and app.SubnetMask (placeholders when no
// interface has an address or the system is not connected), shows or hides
// the About window's site link and update line, and leaves the window hidden.
void GetNetworkInterface(AppShared& app);

} // namespace NetworkInfo
