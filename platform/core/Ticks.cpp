/*
 * Gives time in sixtieths of a second, counted from the first real reading, unless a source has
 * been set; setting an empty one brings the real clock back.
 */
#include "Ticks.h"

#include <QElapsedTimer>

namespace platform {
namespace {

std::function<std::int64_t()>& tickSource()
{
    static std::function<std::int64_t()> source;
    return source;
}

std::int64_t realTicks()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Multiplying first keeps short times: 50 ms gives 3000 / 1000 = 3, while dividing first would
    // give 0.
    return clock.elapsed() * 60 / 1000;
}

} // namespace

std::int64_t Ticks()
{
    const auto& source = tickSource();
    return source ? source() : realTicks();
}

void SetTickSource(std::function<std::int64_t()> source)
{
    tickSource() = std::move(source);
}

} // namespace platform
