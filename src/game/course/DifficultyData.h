#pragma once

#include <cstdint>
#include <vector>

namespace Gorsefield {

// One difficulty level of the air waves: how many lanes are open, how crowded a wave is and
// how the clock runs at that level.
struct DifficultyData {
    std::int32_t Level = 0;
    std::int32_t NumberOfLanes = 3;
    std::int32_t MaxObstacles = 2;
    float TimeBetweenWaves = 5.0f;           // seconds after a wave before the next
    float WarningTime = 3.0f;                // seconds a wave is announced before it moves
    float TimeToIncreaseDifficulty = 10.0f;  // seconds at this level before the next

    DifficultyData() = default;
    DifficultyData(std::int32_t level, std::int32_t lanes, std::int32_t obstacles, float waveTime,
                   float warningTime, float diffTime)
        : Level(level),
          NumberOfLanes(lanes),
          MaxObstacles(obstacles),
          TimeBetweenWaves(waveTime),
          WarningTime(warningTime),
          TimeToIncreaseDifficulty(diffTime) {}

    bool operator==(const DifficultyData&) const = default;
};

// The built-in wave table, level 0 to 5: three lanes and one obstacle at first, every lane and
// six obstacles half a second apart at the top.
std::vector<DifficultyData> DefaultWaveTable();

// Half the lanes either side of the middle one that a level opens: 7 or more lanes open 3 a
// side, 5 or 6 open 2, fewer open 1.
int OpenLaneReach(int numberOfLanes);

}  // namespace Gorsefield
