/*
 * Turns obstacle types into their names and back, with ToString as the single source of the names.
 */
#include "game/course/LaneObstacleType.h"

namespace Gorsefield {

const char* ToString(LaneObstacleType type) {
    switch (type) {
        case LaneObstacleType::bird:
            return "bird";
        case LaneObstacleType::coin:
            return "coin";
        case LaneObstacleType::XP:
            return "XP";
    }
    return "unknown";
}

// The match is exact, so "xp" fails where "XP" gives the type; on failure `type` keeps its value.
bool ParseLaneObstacleType(const std::string& name, LaneObstacleType& type) {
    for (int i = 0; i < kLaneObstacleTypeCount; ++i) {
        const auto t = static_cast<LaneObstacleType>(i);
        if (name == ToString(t)) {
            type = t;
            return true;
        }
    }
    return false;
}

}  // namespace Gorsefield
