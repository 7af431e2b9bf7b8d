/*
 * Decides when ads are shown and passes their outcome on as events. Game state changes count
 * results and trigger interstitials between rounds, while rewarded ads are requested by a caller
 * and waited for in a routine. Both go through the one service the manager owns, which Update
 * drives every frame. When the service needs a network that is missing, a connection event brings
 * the manager back to check it again.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/services/ConnectionManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

constexpr const char* kNotReadyPattern = "Ads not ready for placement '{0}'";

std::string NotReady(const std::string& placement) {
    std::string text = kNotReadyPattern;
    // The placeholder is part of the constant above; a pattern without it would make find return
    // npos and replace throw.
    text.replace(text.find("{0}"), 3, placement);
    return text;
}

}  // namespace

const char* ToString(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed:
            return "failed";
        case AdShowResult::Skipped:
            return "skipped";
        case AdShowResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enum.
    return "failed";
}

AdsManager* AdsManager::Instance() {
    return Engine::Instance<AdsManager>();
}

// A service set before Start is kept, because Start makes one only when there is none.
void AdsManager::SetService(std::unique_ptr<AdService> service) {
    _service = std::move(service);
}

void AdsManager::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnStateChanged.Attach(this, &AdsManager::HandleStateChanged);
        _stateAttached = true;
    }
    if (!_service) _service = MakeAdService(GetGameObject().GetRuntime());
    _gameId = Engine::Settings::GetOr("ads_game_id", "");
    InitializeService();
}

void AdsManager::Update() {
    if (_service) _service->Update();
}

// The flag has to be cleared along with the routine: left set, ShowRewardedAd would refuse all
// later requests.
void AdsManager::OnDisable() {
    // The routine goes with the object's activity.
    _rewardPending = false;
    _rewardRoutine = 0;
}

void AdsManager::OnDestroy() {
    // The flags limit detaching to what was attached; the singletons are looked up again because
    // they may already be gone.
    if (_stateAttached)
        if (GameManager* game = GameManager::Instance())
            game->OnStateChanged.Detach(this, &AdsManager::HandleStateChanged);
    if (_connectedAttached)
        if (ConnectionManager* connection = ConnectionManager::Instance())
            connection->OnIsConnected.Detach(this, &AdsManager::HandleConnected);
}

void AdsManager::InitializeService() {
    Engine::Log::Info("ADS " + _gameId);
    // The house ads are our own inventory, not the ad server's test mode.
    if (_service) _service->Initialize(_gameId, false);
}

bool AdsManager::AdWillPlay() const {
    // Only an interstitial that will really show holds the longer curtain.
    return _hitsWithoutAd >= TallowmereConstants::ADS_HITS_BEFORE_AD && _service &&
           _service->IsReady(AdService::DEFAULT_PLACEMENT);
}

void AdsManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Results) {
        // Counted before the check, and well before the Menu or Reset change that may show the ad,
        // which leaves the service time to get one ready.
        ++_hitsWithoutAd;
        CheckAdsWorking();
    } else if (current == GameStates::Menu || current == GameStates::Reset) {
        // For whole numbers the same limit as in AdWillPlay. If the constant were 3, the third
        // Results would make the next Menu or Reset try an ad.
        if (_hitsWithoutAd > TallowmereConstants::ADS_HITS_BEFORE_AD - 1) {
            Engine::Log::Info("**** INTERSTITIAL AD ****");
            ShowAd();
        }
    }
}

// A service that works offline is reachable without a look at the connection; otherwise a missing
// ConnectionManager counts as offline.
bool AdsManager::CanReachAds() const {
    if (_service && !_service->NeedsNetwork()) return true;
    const ConnectionManager* connection = ConnectionManager::Instance();
    return connection && connection->IsConnected();
}

// Online, the service is initialised again unless both placements are ready. Offline, a connection
// check is started and HandleConnected comes back here once it reports online.
void AdsManager::CheckAdsWorking() {
    ConnectionManager* connection = ConnectionManager::Instance();
    if (CanReachAds()) {
        if (_service && _service->IsReady(AdService::DEFAULT_PLACEMENT) &&
            _service->IsReady(AdService::REWARDED_PLACEMENT) && _service->IsInitialized())
            return;
        InitializeService();
        return;
    }
    if (!connection) return;
    // Attached once: every offline check attaching again would pile the handler up.
    if (!_connectedAttached) {
        connection->OnIsConnected.Attach(this, &AdsManager::HandleConnected);
        _connectedAttached = true;
    }
    connection->CheckConnection();
}

void AdsManager::HandleConnected(bool online) {
    if (online) CheckAdsWorking();
}

void AdsManager::ShowAd() {
    // Returns without touching the count, so the next Menu or Reset tries again.
    if (!_service || !_service->IsReady(AdService::DEFAULT_PLACEMENT)) return;
    // The callback holds a weak reference because the ad may end after this manager is destroyed.
    _service->Show(AdService::DEFAULT_PLACEMENT,
                   [self = Engine::WeakRef<AdsManager>(this)](AdShowResult r) {
                       if (AdsManager* ads = self.Get())
                           ads->OnAdEnded.Invoke(AdService::DEFAULT_PLACEMENT, r);
                   });
    _hitsWithoutAd = 0;
    OnAdShown.Invoke();
}

// True means only that a request has begun; whether an ad is shown, fails or is watched arrives
// through the events.
bool AdsManager::ShowRewardedAd() {
    if (_rewardPending || (_service && _service->IsShowing())) return false;
    _rewardRoutine = StartRoutine(RewardAd());
    return true;
}

// Cancels the wait silently: OnAdFailed is not raised. Once the ad is showing nothing is pending,
// and this does nothing.
void AdsManager::StopRewardedAd() {
    if (!_rewardPending) return;
    StopRoutine(_rewardRoutine);
    _rewardRoutine = 0;
    _rewardPending = false;
}

// Polls once per frame until the rewarded ad is ready or the wait time is used up. Initialising at
// the start prompts a service that has nothing ready.
Engine::Routine AdsManager::RewardAd() {
    _rewardPending = true;
    float waited = 0.0f;
    if (!_service || !_service->IsInitialized() ||
        !_service->IsReady(AdService::REWARDED_PLACEMENT)) {
        InitializeService();
        Engine::Log::Info(NotReady(AdService::REWARDED_PLACEMENT));
    }
    OnAdRequested.Invoke();
    while (true) {
        if (_service && _service->IsReady(AdService::REWARDED_PLACEMENT)) {
            // Cleared before Show and the events, so a handler that runs inside them does not find
            // the finished request still pending.
            _rewardPending = false;
            _rewardRoutine = 0;
            _service->Show(AdService::REWARDED_PLACEMENT,
                           [self = Engine::WeakRef<AdsManager>(this)](AdShowResult r) {
                               if (AdsManager* ads = self.Get()) {
                                   ads->OnAdEnded.Invoke(AdService::REWARDED_PLACEMENT, r);
                                   ads->HandleShowResult(r);
                               }
                           });
            OnAdShown.Invoke();
            co_return;
        }
        // Readiness is tested before the clock, so an ad that arrives on the last allowed frame is
        // still shown.
        waited += Engine::Time::DeltaTime();
        if (waited > _adWaitTime) {
            _rewardPending = false;
            _rewardRoutine = 0;
            OnAdFailed.Invoke();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void AdsManager::HandleShowResult(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed:
            Engine::Log::Error("The ad failed to be shown.");
            break;
        case AdShowResult::Skipped:
            Engine::Log::Warning("The ad was skipped before reaching the end.");
            break;
        case AdShowResult::Finished:
            Engine::Log::Info("The ad was successfully shown.");
            // A rewarded ad watched to the end also restarts the interstitial count; a skipped or
            // failed one leaves it as it was.
            _hitsWithoutAd = 0;
            OnAdWatched.Invoke();
            break;
    }
}

}  // namespace Gorsefield
