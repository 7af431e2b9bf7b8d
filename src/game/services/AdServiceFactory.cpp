/*
 * Picks the ad service from the settings: house ads, a server-backed service with an on-disk
 * cache, or one that does nothing.
 */
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/services/AdsManager.h"
#include "game/services/VastAdService.h"

namespace Gorsefield {

std::unique_ptr<AdService> MakeAdService(Engine::Runtime& runtime) {
    const std::string gameId = Engine::Settings::GetOr("ads_game_id", "");
    // Tested before the server address, so house ads need none.
    if (gameId == "test") return std::make_unique<HouseAdService>(Engine::Paths::ContentPath());
    const std::string server = Engine::Settings::GetOr("ads_server_url", "");
    // Either setting missing turns ads off.
    if (gameId.empty() || server.empty()) return std::make_unique<NoAdService>();
    return std::make_unique<VastAdService>(runtime, server,
                                           Engine::Paths::PersistentDataPath() / "AdCache");
}

}  // namespace Gorsefield
