#pragma once

#include "game/data/TrophyStat.h"

namespace Gorsefield {

// The player's progress on one statistic. LastClaimedLevel (the lowest tier not yet claimed)
// never passes ActiveLevel (the tier being worked towards); Complete marks Platinum reached.
struct TrophyProgress {
    TrophyStat Stat = TrophyStat::BallsHit;
    int Progress = 0;
    TrophyLevels ActiveLevel = TrophyLevels::Bronze;
    TrophyLevels LastClaimedLevel = TrophyLevels::Bronze;
    bool Complete = false;
    bool ClaimedAll = false;

    template <class V>
    void Fields(V& v) {
        v.Attribute("Stat", Stat);
        v.Element("Progress", Progress);
        v.Element("ActiveLevel", ActiveLevel);
        v.Element("LastClaimedLevel", LastClaimedLevel);
        v.Element("Complete", Complete);
        v.Element("ClaimedAll", ClaimedAll);
    }
    bool operator==(const TrophyProgress&) const = default;
};

}  // namespace Gorsefield
