#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/AdService.h"

namespace Gorsefield {

// Shows the interstitial between runs once five runs went by without an ad, and the rewarded
// ad that the results screen asks for. Counts runs through the game states and keeps the ad
// service set up, checking it again after every run.
class AdsManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static AdsManager* Instance();

    AdsManager() = default;
    // A copy keeps the wait and makes its own service.
    AdsManager(const AdsManager& other)
        : Engine::Component(other), _adWaitTime(other._adWaitTime) {}

    // Scene content: the service to use (made from the deployment settings when none is set)
    // and how long a rewarded ad may take to become ready.
    void SetService(std::unique_ptr<AdService> service);
    AdService* Service() const { return _service.get(); }
    void SetAdWaitTime(float seconds) { _adWaitTime = seconds; }

    // An interstitial is due and one is ready to play: the reset holds the longer curtain.
    bool AdWillPlay() const;
    int HitsWithoutAd() const { return _hitsWithoutAd; }

    void ShowAd();
    // Starts the rewarded-ad routine unless one is already waiting or playing; false then.
    bool ShowRewardedAd();
    // Gives up a rewarded ad still being waited for (the results screen closed).
    void StopRewardedAd();
    bool RewardedAdPending() const { return _rewardPending; }
    // Whether ads can come now as far as the network goes: online, or ads that need none.
    bool CanReachAds() const;

    void CheckAdsWorking();
    void HandleConnected(bool online);
    void HandleShowResult(AdShowResult result);

    Engine::Event<> OnAdWatched;
    Engine::Event<> OnAdShown;
    Engine::Event<> OnAdRequested;
    Engine::Event<> OnAdFailed;
    // Every ad that was shown, as it ends: its placement and how.
    Engine::Event<const char*, AdShowResult> OnAdEnded;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleStateChanged(GameStates current, GameStates previous);
    void InitializeService();
    Engine::Routine RewardAd();

    std::unique_ptr<AdService> _service;
    std::string _gameId;
    int _hitsWithoutAd = 0;
    float _adWaitTime = 10.0f;
    bool _stateAttached = false;
    bool _connectedAttached = false;
    Engine::RoutineId _rewardRoutine = 0;
    bool _rewardPending = false;
};

// The service the deployment settings name: "ads_game_id" empty gives none, "test" the house
// ads shipped in the content, anything else the VAST server at "ads_server_url".
std::unique_ptr<AdService> MakeAdService(Engine::Runtime& runtime);

}  // namespace Gorsefield
