#include "YieldPoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {
namespace detail {
std::uint32_t yieldCalls = 0;
} // namespace detail

namespace {

constexpr qint64 kYieldIntervalMs = 16;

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

} // namespace

void detail::yieldSlowPath()
{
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
