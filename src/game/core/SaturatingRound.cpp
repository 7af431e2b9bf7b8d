/*
 * Rounds in double and clamps before the cast to int.
 */
#include "game/core/SaturatingRound.h"

#include <climits>
#include <cmath>

namespace Gorsefield {

int RoundToIntSaturating(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    // Casting an out-of-range double is undefined behaviour, so both ends return first.
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace Gorsefield
