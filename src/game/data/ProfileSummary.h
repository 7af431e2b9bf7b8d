#pragma once

#include <nlohmann/json.hpp>

#include "game/data/PlayerData.h"

namespace Gorsefield {

// What a run report shows of the profile: coins, longest drive, owned and equipped club (with
// level) and trail, upgrade levels and trophy progress. Read only; keys in a fixed order.
nlohmann::ordered_json ProfileSummary(const PlayerData& player);

}  // namespace Gorsefield
