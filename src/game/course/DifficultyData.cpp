/*
 * Supplies the built-in wave levels and turns a lane count into a reach.
 */
#include "game/course/DifficultyData.h"

namespace Gorsefield {

std::vector<DifficultyData> DefaultWaveTable() {
    return {
        {0, 3, 1, 2.0f, 2.0f, 10.0f}, {1, 3, 2, 1.75f, 1.75f, 10.0f},
        {2, 5, 3, 1.5f, 1.5f, 20.0f}, {3, 5, 4, 1.25f, 1.25f, 30.0f},
        {4, 7, 5, 1.0f, 1.0f, 60.0f}, {5, 7, 6, 0.5f, 0.5f, 60.0f},
    };
}

int OpenLaneReach(int numberOfLanes) {
    // The larger limit is tested first, since 7 would also pass the test for 5.
    if (numberOfLanes >= 7) return 3;
    if (numberOfLanes >= 5) return 2;
    return 1;
}

}  // namespace Gorsefield
