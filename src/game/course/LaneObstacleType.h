#pragma once

#include <cstdint>
#include <string>

namespace Gorsefield {

// What crosses an air lane.
enum class LaneObstacleType : std::int32_t { bird = 0, coin = 1, XP = 2 };

inline constexpr int kLaneObstacleTypeCount = 3;

const char* ToString(LaneObstacleType type);
// False when the name is not a type.
bool ParseLaneObstacleType(const std::string& name, LaneObstacleType& type);

// What an obstacle would do to the ball; made by each obstacle for itself.
struct LaneObstacleData {
    std::string ReferenceId;
    std::string UniqueId;
    std::string Name;
    std::string AssetPath;
    std::int32_t SpeedEffect = 0;
    std::int32_t CoinEffect = 0;
    std::int32_t ExperienceEffect = 0;
};

}  // namespace Gorsefield
