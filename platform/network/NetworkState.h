#pragma once

#include <functional>

namespace platform {

// Whether the computer is connected to a network: the system's network
// information when a backend is available, otherwise an interface that is up,
// running and not the loopback. Tests replace the answer with a hook.
bool IsNetworkConnected();

// Replaces the answer (for tests); an empty function restores the real one.
void SetNetworkConnectedHook(std::function<bool()> hook);

} // namespace platform
