#pragma once

#include <atomic>

namespace platform {

// The user's Cancel of the open in progress. The open's work may run on
// another thread than the window's; it asks OpenCancelled() between its steps
// (a helper's runner at least every 20 ms while it waits) and stops at once.
class OpenCancel {
public:
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> cancelled_{false};
};

// Makes cancel the one that OpenCancelled() asks on this thread while the
// scope lasts.
class OpenCancelScope {
public:
    explicit OpenCancelScope(const OpenCancel& cancel);
    ~OpenCancelScope();
    OpenCancelScope(const OpenCancelScope&) = delete;
    OpenCancelScope& operator=(const OpenCancelScope&) = delete;

private:
    const OpenCancel* previous_;
};

// Whether the open that this thread works for was cancelled; false outside
// an open.
bool OpenCancelled();

} // namespace platform
