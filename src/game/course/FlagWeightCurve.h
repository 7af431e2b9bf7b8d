#pragma once

#include <utility>
#include <vector>

namespace Gorsefield {

// A curve over 0..1 made of straight segments between keys (time, value), read from tuning
// content. It shapes the random draw for rainbow flags. With no keys it is the identity.
class FlagWeightCurve {
public:
    FlagWeightCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit FlagWeightCurve(std::vector<std::pair<float, float>> keys);

    // Before the first key the first value holds, after the last key the last one.
    float Evaluate(float t) const;
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<std::pair<float, float>> _keys;
};

}  // namespace Gorsefield
