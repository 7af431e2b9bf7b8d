/*
 * Numbers the trophy statistics and tiers and gives them their text names. Each EnumNames
 * specialisation lists the names of one enumeration in the order of its values, so that XML can
 * hold words instead of numbers.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

// The statistics counted for trophies. Stored by name.
enum class TrophyStat : std::int32_t {
    BallsHit = 0,
    HoleInOne = 1,
    BounceOut = 2,
    BounceOutHoled = 3,
    TrickShot = 4,
    PickerHits = 5,
    PerfectStops = 6,
    RainbowFlag = 7,
    Plugged = 8,
    Swish = 9,
    SlamDunk = 10,
    CloseCall = 11,
    SlamUsed = 12,
    TotalDistance = 13,
    TotalPower = 14,
    ReplaysShared = 15,
    BadStops = 16,
};

// A trophy's four tiers, lowest first.
enum class TrophyLevels : std::int32_t { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3 };

}  // namespace Gorsefield

template <>
struct Gorsefield::Xml::EnumNames<Gorsefield::TrophyStat> {
    // A name stands at the position of its value: Swish is 9 and its name is entry 9, counting
    // from 0. A new statistic needs its name at the matching place and a larger array size.
    static constexpr std::array<std::string_view, 17> Names{
        "BallsHit",     "HoleInOne",     "BounceOut",  "BounceOutHoled", "TrickShot", "PickerHits",
        "PerfectStops", "RainbowFlag",   "Plugged",    "Swish",          "SlamDunk",  "CloseCall",
        "SlamUsed",     "TotalDistance", "TotalPower", "ReplaysShared",  "BadStops"};
};

template <>
struct Gorsefield::Xml::EnumNames<Gorsefield::TrophyLevels> {
    static constexpr std::array<std::string_view, 4> Names{"Bronze", "Silver", "Gold", "Platinum"};
};
