#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

// The bonus a shared replay sets for the coming run. The names are also the preference keys
// that keep a bonus across a restart.
enum class RewardTypes : std::int32_t { none = 0, rainbow = 1, mascot = 2, coins = 3 };

}  // namespace Gorsefield

template <>
struct Gorsefield::Xml::EnumNames<Gorsefield::RewardTypes> {
    static constexpr std::array<std::string_view, 4> Names{"none", "rainbow", "mascot", "coins"};
};
