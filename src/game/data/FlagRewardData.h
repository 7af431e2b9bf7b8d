#pragma once

#include "engine/math/Color.h"

namespace Gorsefield {

// Coins for holing a flag whose distance lies in [MinYardage, MaxYardage).
struct FlagRewardData {
    int Reward = 0;
    float MinYardage = 0.0f;
    float MaxYardage = 0.0f;
    Engine::Color FlagColour = Engine::Color::White();

    bool Contains(float distance) const { return MinYardage <= distance && distance < MaxYardage; }

    template <class V>
    void Fields(V& v) {
        v.Attribute("Reward", Reward);
        v.Element("MinYardage", MinYardage);
        v.Element("MaxYardage", MaxYardage);
        v.Element("FlagColour", FlagColour);
    }
    bool operator==(const FlagRewardData&) const = default;
};

}  // namespace Gorsefield
