#pragma once

namespace Gorsefield {

// Rounds half to even into an int that stops at the ends of its range (NaN gives 0): coins and
// yards counted from a ball far down the course must not wrap into negatives.
int RoundToIntSaturating(double value);

}  // namespace Gorsefield
