#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The tick counter: 60 ticks a second since the program started.
std::int64_t Ticks();

// Tests replace the clock; an empty function restores the real one.
void SetTickSource(std::function<std::int64_t()> source);

} // namespace platform
