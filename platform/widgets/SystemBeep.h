#pragma once

#include <functional>

namespace platform {

// The system alert sound. Tests replace it to hear it; an empty handler gives
// the system's back.
void Beep();
void SetBeepHandler(std::function<void()> handler);

} // namespace platform
