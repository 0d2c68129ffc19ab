/*
 * Computes a vector's length by Pythagoras: (3, 4) gives 5.
 */
#include "TPt.h"

#include <cmath>
#include <cstdint>

double TPt::Len()
{
    const std::int64_t sx = x, sy = y;
    Length = std::sqrt(static_cast<double>(sx * sx + sy * sy));
    return Length;
}
