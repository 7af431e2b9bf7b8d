#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/Preloader.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/scenes/CurtainContent.h"
#include "game/scenes/SceneContent.h"
#include "game/services/AccountServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/ConnectionManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/StorageManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void BuildStartupScene(Engine::Runtime& runtime) {
    // The profile store reaches the round through lookups, so a missing part is skipped.
    ProfileServices services;
    services.EquipRoundClub = [](const GolfClubData& club) {
        if (PlayerManager* player = PlayerManager::Instance()) player->EquipClub(club);
    };
    services.Connectivity = []() -> ConnectivityProbe* { return ConnectionManager::Instance(); };
    services.Accounts = []() -> AccountStatus* { return AuthenticationManager::Instance(); };
    services.CloudStore = []() -> CloudProfileStore* { return StorageManager::Instance(); };
    PlayerLoader::SetServices(std::move(services));

    runtime.CreateObject("Preloader").AddComponent<Preloader>();

    // The persistent managers; GameManager marks the object to survive loads.
    Engine::GameObject& managers = runtime.CreateObject("Managers");
    managers.AddComponent<GameManager>();
    auto& loading = managers.AddComponent<LoadingManager>();
    // The network's view lives with the persistent managers: the profile load asks it first.
    managers.AddComponent<ConnectionManager>();
    managers.AddComponent<DatabaseManager>();
    // The account and its cloud copy, asked for by the profile load.
    AddAccountServices(managers);
    // One per run, so the start event goes once.
    managers.AddComponent<AnalyticsManager>();

    loading.SetLoadingAnimator(&BuildCurtain(runtime, managers));
    BuildStartupBackdrop(runtime);
}

void RegisterScenes(Engine::SceneManager& scenes) {
    scenes.Register(kStartupScene, BuildStartupScene);
    scenes.Register(TallowmereConstants::SCENE_GAME, BuildGameplayScene);
}

}  // namespace Gorsefield
