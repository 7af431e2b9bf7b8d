/*
 * Runs the curtains and the scene swap as routines while the profile loads beside them. On an
 * initial load the device copy is requested first, and the account's state decides when the cloud
 * merge starts: immediately, or after a guest sign-in has succeeded or failed. The scene routine
 * waits for _authenticated, which the device copy's announcement is enough to set. Both curtains
 * raise _isLoading, and that flag makes LoadScene and ResetScene return early.
 */
#include "game/core/LoadingManager.h"

#include "engine/core/Runtime.h"
#include "game/core/Helper.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/StorageManager.h"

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
    // Sent even when the animator is missing or inactive, so listeners still follow the curtain.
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
        // Both flags are cleared before the load starts; if it reports back at once, clearing them
        // afterwards would wipe out its answer.
        _authenticated = false;
        _mergeStarted = false;
        // The device copy lifts the curtain; the cloud copy follows whenever the account and
        // the network answer, so a host that never replies holds nothing up.
        StartProfileLoad();
        AuthenticationManager* auth = AuthenticationManager::Instance();
        if (!auth || !auth->HasAuth()) {
            Helper::Log("*** LOADING MANAGER -- Authentication AUTH was null so loading player");
            StartCloudMerge();
        } else if (auth->CurrentUser()) {
            Helper::Log("*** LOADING MANAGER -- user is logged in already so load their data");
            StartCloudMerge();
        } else {
            Helper::Log("*** LOADING MANAGER -- user is NOT logged in so authenticate them");
            auth->OnAuthenticationSuccess.Attach(this,
                                                 &LoadingManager::HandleAuthenticationSuccess);
            auth->OnAuthenticationError.Attach(this, &LoadingManager::HandleAuthenticationFailure);
            auth->AuthenticateGuest(AuthenticationManager::DefaultServer());
        }
    }
    // A load that is not initial leaves _authenticated as the first load set it, so the routine
    // does not wait for a profile again.
    StartRoutine(SceneLoadRoutine(sceneName));
}

void LoadingManager::StartProfileLoad() {
    // With a starter set, the player loader's event is not attached, so the starter has to report
    // to this object itself.
    if (_startProfileLoad) {
        _startProfileLoad(*this);
        return;
    }
    PlayerLoader::Instance().OnLocalPlayerLoaded.Attach(this,
                                                        &LoadingManager::HandleLocalPlayerLoaded);
    PlayerLoader::LoadDeviceCopy();
}

void LoadingManager::StartCloudMerge() {
    // Set before the merge begins, because HandleLocalPlayerLoaded reads it and may be called from
    // inside the merge.
    _mergeStarted = true;
    if (_startCloudMerge) {
        _startCloudMerge(*this);
        return;
    }
    PlayerLoader::Load();
}

// Removes both listeners whichever one fired, so a later sign-in does not start another merge from
// here.
void LoadingManager::DetachAuthentication() {
    if (AuthenticationManager* auth = AuthenticationManager::Instance()) {
        auth->OnAuthenticationSuccess.Detach(this, &LoadingManager::HandleAuthenticationSuccess);
        auth->OnAuthenticationError.Detach(this, &LoadingManager::HandleAuthenticationFailure);
    }
}

void LoadingManager::HandleAuthenticationSuccess() {
    Helper::Log("*** LOADING MANAGER -- authentication successful so load player data");
    DetachAuthentication();
    StartCloudMerge();
}

// A failed sign-in goes the same way as a successful one, so the load still comes to an end
// without an account.
void LoadingManager::HandleAuthenticationFailure(std::string error) {
    (void)error;  // where the profile comes from is the profile store's decision
    Helper::Log(
        "*** LOADING MANAGER -- authentication FAILURE so load player data from local data");
    DetachAuthentication();
    StartCloudMerge();
}

// Serves every announcement of an initial load. The device copy's refreshes the club data and lets
// the scene routine go on, then stops at the check below while the merge has not started or is
// still pending. The announcement that finds the merge finished hands the profile to the storage
// manager and detaches the listener.
void LoadingManager::HandleLocalPlayerLoaded() {
    Helper::Log("*** LOADING MANAGER -- player loaded so start the game");
    PlayerLoader::UpdateClubData();
    _authenticated = true;
    // The device copy came first: the merge's announcement ends the load.
    if (!_mergeStarted || PlayerLoader::LoadPending()) return;
    // The cloud store uploads only the signed-in account's own profile, once it has read
    // that account's copy.
    if (StorageManager* storage = StorageManager::Instance())
        if (const PlayerData* player = PlayerLoader::Player()) storage->UpdatePlayer(*player);
    PlayerLoader::Instance().OnLocalPlayerLoaded.Detach(this,
                                                        &LoadingManager::HandleLocalPlayerLoaded);
}

// The name is taken by value because the routine outlives the call; a reference could point at a
// string that is gone after the first wait.
Engine::Routine LoadingManager::SceneLoadRoutine(std::string sceneName) {
    ShowLoading();
    co_await Engine::Seconds{TallowmereConstants::LOADING_SCENE_DELAY};
    // Ends only after HandleLocalPlayerLoaded has run. If the profile arrives during the delay
    // above, the loop is skipped and the delay is the shortest time the curtain stays up.
    while (!_authenticated)
        co_await Engine::NextFrame{};
    auto op = GetGameObject().GetRuntime().GetScenes().LoadSceneAsync(sceneName);
    while (!op->IsDone())
        co_await Engine::NextFrame{};
    // The curtain stays up to the end of the frame in which the load is seen to be done, so the
    // swap itself is covered.
    co_await Engine::EndOfFrame{};
    HideLoading();
}

void LoadingManager::ResetScene(bool adWillPlay) {
    if (_isLoading) return;
    StartRoutine(ResetRoutine(adWillPlay));
}

// No scene is loaded here. The routine only holds the curtain up, and the game manager changes the
// state beneath it on its own timer.
Engine::Routine LoadingManager::ResetRoutine(bool adWillPlay) {
    ShowReset();
    // When an interstitial is due it plays while the curtain covers the swap, hence the 3 s.
    co_await Engine::Seconds{adWillPlay ? 3.0f : TallowmereConstants::RESET_SCENE_DELAY};
    co_await Engine::EndOfFrame{};
    HideReset();
}

}  // namespace Gorsefield
