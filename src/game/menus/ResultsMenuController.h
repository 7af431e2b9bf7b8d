#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/MenuController.h"
#include "game/data/FlagRewardData.h"
#include "game/data/RewardTypes.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/ResultsCoins.h"

namespace Gorsefield {

class AdsManager;
class GolfBallController;

// One icon of the rewards panel: shown while its bonus is the one just drawn.
struct RewardIcon {
    RewardTypes Reward = RewardTypes::none;
    Engine::WeakRef<Engine::GameObject> Icon;
};

// The widgets of the results screen, as the scene builds them and the controller keeps them:
// a widget is named here and filled in by the builder, nowhere else.
struct ResultsMenuParts {
    Engine::WeakRef<Engine::Button> replayButton, menuButton, adButton, everyplayButton;
    Engine::WeakRef<Engine::TextLabel> distanceText, bestText, coinDistanceText, coinFlagText,
        coinTotalText;
    Engine::WeakRef<Engine::GameObject> adLoader, adsNoConnection, appleShareIcon, googleShareIcon,
        doubleCoinsActive;
    std::vector<RewardIcon> rewardIcons;
    Engine::WeakRef<Engine::Animator> rewardsAnimator;
    Engine::WeakRef<Engine::Button> closeRewardsButton;
    Engine::WeakRef<Engine::LocalizedTerm> rewardsDescription;
    Engine::WeakRef<Engine::LocalizedTerm> distanceCaption;  // says when the drive was assisted
};

// The screen after a drive: shows the distance, the best drive and the coins, credits them once
// as it opens; from it the player hits again, goes home, doubles the coins with an ad or shares
// the replay. Services that do not exist are skipped: offline the ad button only says there is
// no connection, and sharing stays hidden while nothing records.
class ResultsMenuController : public MenuController {
public:
    ResultsMenuController() { MenuType = MenuTypes::Results; }

    // Scene content: the widgets (bound to the handlers here) and the ball whose hole events set
    // the flag coins and whose distance pays.
    void SetParts(const ResultsMenuParts& parts);
    void SetGolfBall(GolfBallController* ball);
    void SetTextTimeDuration(float seconds) { _textTimeDuration = seconds; }
    void SetAnimLength(float seconds) { _animLength = seconds; }

    void Show() override;
    void Hide() override;

    // Button handlers.
    void Replay();
    void MainMenu();
    void ShowRewardAd();
    void ShareReplay();
    void OnRewardsClosed();

    // Every hole event overwrites the flag coins; leaving the hole clears them.
    void HandleBallStopped(const std::optional<FlagRewardData>& data);
    // A new bonus was drawn: the rewards panel names it and opens.
    void SetRewardData(RewardTypes current, RewardTypes previous);
    // The ad was watched to the end: the drive's coins are paid again and the numbers count up
    // to twice what they showed.
    void HandleAdReward();
    // The busy indicator while a rewarded ad is on its way; the ad starting (or failing to
    // come) hides it.
    void HandleAdRequested();
    void HandleAdShown();
    // The replay was shared: a bonus for coming runs, once per screen.
    void HandleVideoShared();

    // What the last opening credited; the event comes once the screen has opened.
    const ResultsCoins& LastCoins() const { return _last; }
    Engine::Event<const ResultsCoins&> OnCoinsCredited;

    int ConsecutiveBallHits() const { return _consecutiveBallHits; }
    // The caption over the distance as the player reads it ("Distance (assisted)").
    std::string DistanceCaption() const;
    bool MenuLock() const { return _menuLock; }
    bool Updating() const { return _updating; }
    // The numbers as shown now.
    int ShownDistanceCoins() const { return _coins; }
    int ShownFlagCoins() const { return _flagReward; }
    int ShownTotalCoins() const { return _coinsTotal; }

    // Makes a button unusable (`disabled`) or usable again, and tints it and everything drawn
    // beneath it to match: faded when disabled, opaque when not.
    static void DisableButton(Engine::Button* button, bool disabled);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Shows the drive's distance and the best drive; moves no coins.
    void SetBest();
    // Works out and shows the drive's coins; CreditCoins also pays them.
    void SetCoins(float yards);
    void CreditCoins();
    void SetReplayMetadata();
    void WriteCoins();
    void Reset();
    void Bind();
    void Unbind();
    ButtonClicks<ResultsMenuController> Clicks();
    Engine::Routine MenuStall();
    Engine::Routine ShowNoConnection();
    void DetachAdReward();
    void DetachVideoShared();
    // Shown exactly when replays are recorded; answers that.
    bool ShowShareButton();

    ResultsMenuParts _parts;
    bool _bound = false;
    bool _awake = false;
    Engine::WeakRef<GolfBallController> _ball;
    Engine::ListenerId _holedListener = 0;
    bool _rewardsAttached = false;
    Engine::WeakRef<AdsManager> _ads;
    bool _adRewardAttached = false;
    bool _videoSharedAttached = false;

    float _textTimeDuration = 1.0f;
    float _textLerpValue = 0.0f;
    int _coins = 0;
    int _flagReward = 0;
    int _coinsTotal = 0;
    int _coinsDistanceAdTarget = 0;
    int _coinsFlagAdTarget = 0;
    int _coinsTotalAdTarget = 0;
    int _consecutiveBallHits = 0;
    float _animLength = 0.5f;
    bool _menuLock = false;
    bool _updating = false;
    bool _adWatched = false;
    bool _videoShared = false;
    ResultsCoins _last;
};

}  // namespace Gorsefield
