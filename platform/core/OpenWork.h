#pragma once

#include "platform/core/OpenCancel.h"

#include <QString>
#include <functional>

class QEventLoop;

namespace platform {

// How the window's thread waits for the work of an open. The window layer
// runs the loop with the user's input held back (the windows repaint, timers
// go on) and offers Cancel.
class OpenWaiter {
public:
    virtual ~OpenWaiter() = default;
    // Runs loop until it is quit: by the end of the work, or by the user
    // through cancel.Cancel() and loop.quit(). Nothing may process events
    // before loop runs: the end of the work quits it from a posted call.
    virtual void Wait(const QString& fileName, OpenCancel& cancel, QEventLoop& loop) = 0;
};

// The window layer registers its waiter at start-up; nullptr unregisters it.
void SetOpenWaiter(OpenWaiter* waiter);

// Runs work on the open's own thread, under an OpenCancelScope, and waits for
// it on this thread through the registered waiter; without one (no windows),
// this thread blocks until the work ends. True when the work ran to its end.
// False when the user cancelled: the work may still run then, and whatever
// it captured is released on its thread when it ends. The works run one
// after the other, so the memory of a cancelled read that goes on never adds
// to that of the next open. An exception of the work reaches the caller.
bool RunOpenWork(const QString& fileName, std::function<void()> work);

// The works started and not yet ended, cancelled ones included.
int OpenWorkPending();
// Waits for every work to end and stops the open's thread: before the
// program ends, so that no read outlives the objects it uses.
void FinishOpenWork();

// Runs on the open's thread before each work, as long as the test needs to
// hold it; an empty function removes it.
void SetOpenWorkGateForTests(std::function<void()> gate);

} // namespace platform
