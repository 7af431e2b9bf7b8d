#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/data/BallTrailData.h"
#include "game/data/GolfClubData.h"
#include "game/data/TrophyProgress.h"
#include "game/data/Upgrade.h"

namespace Gorsefield {

// The player's profile: everything owned and achieved. Root element "PlayerData" of the
// profile file and the cloud copy.
struct PlayerData {
    static constexpr const char* RootName = "PlayerData";

    std::optional<std::string> ReferenceId;
    std::optional<std::string> UniqueId;
    std::optional<std::string> UserId;
    std::optional<std::string> Email;
    int Coins = 0;
    // In internal yards: flags, obstacles and the previous-best sign measure against it.
    float LongestDrive = 0.0f;
    // The yards the player was shown for that drive; 0 in profiles written before it was kept.
    float LongestDriveYards = 0.0f;
    Engine::DateTime TimeStamp;
    std::vector<GolfClubData> OwnedClubs;
    // Shared with the trail catalogue for trails bought during this run.
    std::vector<std::shared_ptr<BallTrailData>> OwnedBallTrails;
    std::vector<TrophyProgress> TrophyStats;
    std::vector<Upgrade> Upgrades;
    Engine::DateTime LastDailyReward;
    int MonthlyRewards = 0;

    template <class V>
    void Fields(V& v) {
        v.Attribute("ReferenceId", ReferenceId);
        v.Attribute("UniqueId", UniqueId);
        v.Attribute("UserId", UserId);
        v.Attribute("email", Email);
        v.Element("Coins", Coins);
        v.Element("LongestDrive", LongestDrive);
        v.Element("LongestDriveYards", LongestDriveYards);
        v.Element("TimeStamp", TimeStamp);
        v.List("GolfClubs", "Club", OwnedClubs);
        v.List("BallTrails", "Trail", OwnedBallTrails);
        v.List("Trophies", "Trophy", TrophyStats);
        v.List("Upgrades", "Upgrade", Upgrades);
        v.Element("LastDailyReward", LastDailyReward);
        v.Element("MonthlyRewards", MonthlyRewards);
    }
};

}  // namespace Gorsefield
