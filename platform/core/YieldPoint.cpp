#include "YieldPoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace platform {
namespace detail {
constinit thread_local std::uint32_t yieldCalls = 0;
} // namespace detail

namespace {

#ifdef TAMBLORIN_EAGER_YIELD
// A test build that yields at every slow-path call, as a very busy machine
// would: code that runs events where it did not expect them shows up at once.
constexpr qint64 kYieldIntervalMs = 0;
#else
constexpr qint64 kYieldIntervalMs = 16;
#endif

std::function<void()>& yieldHandler()
{
    static std::function<void()> handler;
    return handler;
}

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool onTheWindowsThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void detail::yieldSlowPath()
{
    // Events are the window's thread's own; the open's thread never runs them.
    if (!onTheWindowsThread())
        return;
    static QElapsedTimer sinceLastYield;
    static bool yielding = false;
    if (yielding)
        return; // a loop run from inside a yield does not yield again
    if (sinceLastYield.isValid() && sinceLastYield.elapsed() < kYieldIntervalMs)
        return;
    yielding = true;
    const auto& handler = yieldHandler();
    if (handler)
        handler();
    else
        processPendingEvents();
    yielding = false;
    sinceLastYield.start();
}

void SetYieldHandler(std::function<void()> handler)
{
    yieldHandler() = std::move(handler);
}

} // namespace platform
