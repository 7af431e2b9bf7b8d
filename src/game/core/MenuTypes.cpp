/*
 * Turns a menu type into a fixed text name through a switch with one case per enumerator and a
 * fallback for stray values.
 */
#include "game/core/MenuTypes.h"

namespace Gorsefield {

const char* ToString(MenuTypes type) {
    switch (type) {
        case MenuTypes::MainMenu:
            return "MainMenu";
        case MenuTypes::Results:
            return "Results";
        case MenuTypes::Shop:
            return "Shop";
        case MenuTypes::Settings:
            return "Settings";
        case MenuTypes::HowTo:
            return "HowTo";
        case MenuTypes::DailyRewards:
            return "DailyRewards";
        case MenuTypes::Fanfare:
            return "Fanfare";
        case MenuTypes::Trophies:
            return "Trophies";
    }
    // Reached only by a value cast from a number outside 0 to 7.
    return "Unknown";
}

}  // namespace Gorsefield
