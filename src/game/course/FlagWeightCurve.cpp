/*
 * Maps a time to a value by straight lines between the sorted keys and holds the end values
 * outside them.
 */
#include "game/course/FlagWeightCurve.h"

#include <algorithm>

namespace Gorsefield {

FlagWeightCurve::FlagWeightCurve(std::vector<std::pair<float, float>> keys)
    : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

float FlagWeightCurve::Evaluate(float t) const {
    if (_keys.empty()) return t;
    if (t <= _keys.front().first) return _keys.front().second;
    if (t >= _keys.back().first) return _keys.back().second;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const auto& [t1, v1] = _keys[i];
        if (t > t1) continue;
        const auto& [t0, v0] = _keys[i - 1];
        if (t1 <= t0) return v1;
        // Between keys (0, 0) and (0.5, 0.8), a time of 0.25 lies halfway and gives 0.4.
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
    return _keys.back().second;
}

}  // namespace Gorsefield
