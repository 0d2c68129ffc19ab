#pragma once

#include <cmath>
#include <limits>

namespace platform {

// The one conversion of a real number to an integer used by the whole program:
// the fraction is dropped (toward zero). NaN gives 0 and values beyond the
// 32-bit range stop at its ends, so no undefined conversion can happen.
constexpr int Int(double x) noexcept
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

} // namespace platform
