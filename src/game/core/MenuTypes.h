#pragma once

#include <cstdint>

namespace Gorsefield {

// Every screen of the menu layer; stored as a 32-bit integer.
enum class MenuTypes : std::int32_t {
    MainMenu = 0,
    Results = 1,
    Shop = 2,
    Settings = 3,
    HowTo = 4,
    DailyRewards = 5,
    Fanfare = 6,
    Trophies = 7,
};

// Names as logs and the harness write them.
const char* ToString(MenuTypes type);

}  // namespace Gorsefield
