#pragma once

#include <cstdint>
#include <functional>

namespace platform {

namespace detail {
// Per thread: the open's reading thread runs loops that yield too.
extern constinit thread_local std::uint32_t yieldCalls;
void yieldSlowPath();
} // namespace detail

// The yield point of long pixel loops. It costs an increment on almost every
// call; about every thousand calls it reads the clock, and at most every 16 ms
// it lets timers and paints run (never user input), so the quick-help tour and
// the progress bar stay alive while the engine works. On any other thread
// than the window's it does nothing.
inline void YieldPoint()
{
    if ((++detail::yieldCalls & 1023u) == 0)
        detail::yieldSlowPath();
}

// The yield point of loops whose steps are long (a page, an image): every call
// reads the clock, and at most every 16 ms pending non-input events run.
inline void YieldNow()
{
    detail::yieldSlowPath();
}

// What a yield does. By default the pending non-input events are processed;
// tests install a counter. An empty function restores the default.
void SetYieldHandler(std::function<void()> handler);

} // namespace platform
