/*
 * Keeps a current cancel flag for each thread; nested scopes must end in reverse order to restore
 * the previous one.
 */
#include "OpenCancel.h"

namespace platform {

namespace {
thread_local const OpenCancel* current = nullptr;
} // namespace

OpenCancelScope::OpenCancelScope(const OpenCancel& cancel) : previous_(current)
{
    current = &cancel;
}

OpenCancelScope::~OpenCancelScope()
{
    current = previous_;
}

bool OpenCancelled()
{
    return current && current->Cancelled();
}

} // namespace platform
