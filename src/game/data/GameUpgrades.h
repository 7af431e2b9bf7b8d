#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

// The six permanent upgrades bought level by level in the shop. Stored by name.
enum class GameUpgrades : std::int32_t {
    numSlams = 0,
    pickerFrequency = 1,
    pickerExplosion = 2,
    holeFrequency = 3,
    holeReward = 4,
    basePower = 5,
};

}  // namespace Gorsefield

template <>
struct Gorsefield::Xml::EnumNames<Gorsefield::GameUpgrades> {
    static constexpr std::array<std::string_view, 6> Names{"numSlams",        "pickerFrequency",
                                                           "pickerExplosion", "holeFrequency",
                                                           "holeReward",      "basePower"};
};
