#include "game/core/LoadingManager.h"

#include "engine/core/Runtime.h"
#include "game/core/Helper.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Tallowmere::Helper;
using Tallowmere::TallowmereConstants;

LoadingManager* LoadingManager::Instance() {
    return Engine::Instance<LoadingManager>();
}

void LoadingManager::Awake() {
    _isLoading = false;
}

void LoadingManager::SetCurtain(const char* parameter, bool value) {
    Engine::Animator* animator = _loadingAnimator.Get();
    if (animator && animator->GetGameObject().ActiveInHierarchy())
        animator->SetBool(parameter, value);
    OnCurtainChanged.Invoke(parameter, value);
}

void LoadingManager::ShowLoading() {
    _isLoading = true;
    SetCurtain(TallowmereConstants::LOADING_TRIGGER, true);
}

void LoadingManager::HideLoading() {
    SetCurtain(TallowmereConstants::LOADING_TRIGGER, false);
    _isLoading = false;
}

void LoadingManager::ShowReset() {
    _isLoading = true;
    SetCurtain(TallowmereConstants::RESET_TRIGGER, true);
}

void LoadingManager::HideReset() {
    SetCurtain(TallowmereConstants::RESET_TRIGGER, false);
    _isLoading = false;
}

void LoadingManager::LoadScene(const std::string& sceneName, bool initialLoad) {
    if (_isLoading) return;
    if (initialLoad) {
        _authenticated = false;
        // No accounts service yet: the profile loads straight from the device.
        Helper::Log("*** LOADING MANAGER -- Authentication AUTH was null so loading player");
        StartProfileLoad();
    }
    StartRoutine(SceneLoadRoutine(sceneName));
}

void LoadingManager::StartProfileLoad() {
    if (_startProfileLoad) {
        _startProfileLoad(*this);
        return;
    }
    PlayerLoader::Instance().OnLocalPlayerLoaded.Attach(this,
                                                        &LoadingManager::HandleLocalPlayerLoaded);
    PlayerLoader::Load();
}

void LoadingManager::HandleAuthenticationSuccess() {
    Helper::Log("*** LOADING MANAGER -- authentication successful so load player data");
    StartProfileLoad();
}

void LoadingManager::HandleAuthenticationFailure(std::string error) {
    (void)error;  // where the profile comes from is the profile store's decision
    Helper::Log(
        "*** LOADING MANAGER -- authentication FAILURE so load player data from local data");
    StartProfileLoad();
}

void LoadingManager::HandleLocalPlayerLoaded() {
    Helper::Log("*** LOADING MANAGER -- player loaded so start the game");
    PlayerLoader::UpdateClubData();
    // The cloud copy is uploaded here once the storage service joins.
    PlayerLoader::Instance().OnLocalPlayerLoaded.Detach(this,
                                                        &LoadingManager::HandleLocalPlayerLoaded);
    _authenticated = true;
}

Engine::Routine LoadingManager::SceneLoadRoutine(std::string sceneName) {
    ShowLoading();
    co_await Engine::Seconds{TallowmereConstants::LOADING_SCENE_DELAY};
    while (!_authenticated)
        co_await Engine::NextFrame{};
    auto op = GetGameObject().GetRuntime().GetScenes().LoadSceneAsync(sceneName);
    while (!op->IsDone())
        co_await Engine::NextFrame{};
    co_await Engine::EndOfFrame{};
    HideLoading();
}

void LoadingManager::ResetScene(bool adWillPlay) {
    if (_isLoading) return;
    StartRoutine(ResetRoutine(adWillPlay));
}

Engine::Routine LoadingManager::ResetRoutine(bool adWillPlay) {
    ShowReset();
    // When an interstitial is due it plays while the curtain covers the swap, hence the 3 s.
    co_await Engine::Seconds{adWillPlay ? 3.0f : TallowmereConstants::RESET_SCENE_DELAY};
    co_await Engine::EndOfFrame{};
    HideReset();
}

}  // namespace Gorsefield
