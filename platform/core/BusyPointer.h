#pragma once

// The busy pointer over the program's windows for as long as it lives. It is
// sent to the screen at once: the step it covers holds the event loop, which
// would otherwise send it only when that step is over.
namespace platform {

class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace platform
