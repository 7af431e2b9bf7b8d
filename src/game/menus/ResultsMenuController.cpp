/*
 * Pays out a finished drive and presents it. Hole events from the ball set the flag coins
 * beforehand; Show then works out the total, adds it to the player's coins, opens the screen and
 * announces the result. A watched ad pays the same total once more, and Update counts the shown
 * numbers up to their doubles. Hide clears the drive's numbers for the next round. The managers
 * are looked up when needed and may be absent, and flags remember which events are attached so
 * that each is detached once.
 */
#include "game/menus/ResultsMenuController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/Helper.h"
#include "game/core/SaturatingRound.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/GolfBallController.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"
#include "game/data/TrophyManager.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuTerms.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ConnectionManager.h"
#include "game/services/EveryplayManager.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// How long the no-connection notice stays up.
constexpr float kNoConnectionSeconds = 2.0f;

void SetShown(const Engine::WeakRef<Engine::GameObject>& o, bool shown) {
    if (Engine::GameObject* g = o.Get()) g->SetActive(shown);
}

void SetNumber(const Engine::WeakRef<Engine::TextLabel>& label, int value) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(std::to_string(value));
}

// One step of the count-up: from what the last frame showed towards the target.
int CountTowards(int current, int target, float eased) {
    // Clamped so that a step can neither pass the target nor move away from it.
    const float e = std::clamp(eased, 0.0f, 1.0f);
    // Summed wide: the step between two large counts does not fit an int.
    const float step = static_cast<float>(static_cast<double>(target) - current) * e;
    // A count near the int limit sticks there instead of wrapping.
    return RoundToIntSaturating(static_cast<double>(static_cast<float>(current) + step));
}

}  // namespace

// Before Awake the widgets are just stored. Later the old ones must be unbound before _parts is
// replaced, because Clicks reads the buttons from _parts and would otherwise detach from the new
// ones.
void ResultsMenuController::SetParts(const ResultsMenuParts& parts) {
    if (_awake) Unbind();
    _parts = parts;
    if (_awake) Bind();
}

void ResultsMenuController::Bind() {
    if (_bound) return;
    _bound = true;
    BindClicks(*this, Clicks(), true);
}

// Bind and Unbind share this table, so a button added here is both attached and detached. Its
// entries point into _parts, not at the buttons themselves.
ButtonClicks<ResultsMenuController> ResultsMenuController::Clicks() {
    return {{&_parts.replayButton, &ResultsMenuController::Replay},
            {&_parts.menuButton, &ResultsMenuController::MainMenu},
            {&_parts.adButton, &ResultsMenuController::ShowRewardAd},
            {&_parts.everyplayButton, &ResultsMenuController::ShareReplay},
            {&_parts.closeRewardsButton, &ResultsMenuController::OnRewardsClosed}};
}

void ResultsMenuController::Unbind() {
    if (!_bound) return;
    _bound = false;
    BindClicks(*this, Clicks(), false);
}

void ResultsMenuController::Awake() {
    _awake = true;
    Bind();
    // The base hides the new screen, which clears the drive's numbers.
    MenuController::Awake();
}

void ResultsMenuController::Start() {
    // A ball already given through SetGolfBall wins over the player's own.
    if (!_ball) {
        if (PlayerManager* player = PlayerManager::Instance()) SetGolfBall(player->GolfBall());
    }
    if (RewardsManager* rewards = RewardsManager::Instance()) {
        rewards->OnRewardSet.Attach(this, &ResultsMenuController::SetRewardData);
        _rewardsAttached = true;
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        // Kept so that OnDestroy detaches from the very manager that was attached to, whatever
        // Instance returns by then.
        _ads = ads;
        ads->OnAdRequested.Attach(this, &ResultsMenuController::HandleAdRequested);
        ads->OnAdShown.Attach(this, &ResultsMenuController::HandleAdShown);
        // A failed ad ends the wait just as a shown one does, so both hide the loader.
        ads->OnAdFailed.Attach(this, &ResultsMenuController::HandleAdShown);
    }
    _consecutiveBallHits = 0;
    ShowShareButton();
    SetShown(_parts.appleShareIcon, false);
    SetShown(_parts.googleShareIcon, true);
}

void ResultsMenuController::OnDestroy() {
    SetGolfBall(nullptr);
    if (_rewardsAttached) {
        if (RewardsManager* rewards = RewardsManager::Instance())
            rewards->OnRewardSet.Detach(this, &ResultsMenuController::SetRewardData);
        _rewardsAttached = false;
    }
    if (AdsManager* ads = _ads.Get()) {
        ads->OnAdRequested.Detach(this, &ResultsMenuController::HandleAdRequested);
        ads->OnAdShown.Detach(this, &ResultsMenuController::HandleAdShown);
        ads->OnAdFailed.Detach(this, &ResultsMenuController::HandleAdShown);
    }
    DetachAdReward();
    DetachVideoShared();
    Unbind();
}

// The listener is a lambda holding this, so it can only be removed by its id; 0 means none is
// attached. Passing null just lets go of the old ball, which OnDestroy relies on so that a
// surviving ball does not call a destroyed screen.
void ResultsMenuController::SetGolfBall(GolfBallController* ball) {
    if (GolfBallController* old = _ball.Get(); old && _holedListener != 0) {
        old->OnBallHoled.Unlisten(_holedListener);
    }
    _holedListener = 0;
    _ball = ball;
    if (ball) {
        _holedListener = ball->OnBallHoled.Listen(
            [this](std::optional<FlagRewardData> data) { HandleBallStopped(data); });
    }
}

// No data means no flag coins, whatever the upgrade level. With a reward of 50 and level 2 the
// result is 50 plus twice UPGRADE_FLAG_REWARD; a missing upgrade counts as level 0.
void ResultsMenuController::HandleBallStopped(const std::optional<FlagRewardData>& data) {
    int level = 0;
    if (data) {
        if (const Upgrade* upgrade =
                PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)) {
            level = upgrade->Level;
        }
    }
    _flagReward = FlagCoins(data ? std::optional<int>(data->Reward) : std::nullopt, level);
    Tallowmere::Helper::Log("RESULTS - HandleBallStopped: " +
                            (data ? std::to_string(data->Reward) : std::string("none")));
}

// Each call pays the drive, so it must run once per drive and after the last hole event.
// CreditCoins fills _last, which the event at the end hands to its listeners once the base has
// opened the screen.
void ResultsMenuController::Show() {
    SetBest();
    CreditCoins();
    SetReplayMetadata();
    SetShown(_parts.adLoader, false);
    ++_consecutiveBallHits;
    StartRoutine(MenuStall());
    MenuController::Show();
    OnCoinsCredited.Invoke(_last);
}

void ResultsMenuController::SetBest() {
    const GolfBallController* ball = _ball.Get();
    const float yards = ball ? ball->GetBallYardsExternal() : 0.0f;
    if (Engine::TextLabel* label = _parts.distanceText.Get())
        label->SetText(Tallowmere::Helper::PlainDecimal(yards));
    // An assisted drive says so, since it never counts as the best.
    const PlayerManager* golfer = PlayerManager::Instance();
    const PowerMeterController* meter = golfer ? golfer->PowerMeter() : nullptr;
    if (Engine::LocalizedTerm* caption = _parts.distanceCaption.Get())
        caption->SetTerm(meter && meter->Assisted() ? MenuTerms::RESULTS_DISTANCE_ASSISTED
                                                    : MenuTerms::RESULTS_DISTANCE);
    const PlayerData* player = PlayerLoader::Player();
    if (Engine::TextLabel* label = _parts.bestText.Get())
        label->SetText(MainMenuController::BestDriveText(player));
}

std::string ResultsMenuController::DistanceCaption() const {
    // Looked up afresh: the label shows its term only from the frame after it first opens.
    const Engine::LocalizedTerm* caption = _parts.distanceCaption.Get();
    return caption ? Engine::Localization::Current().Get(caption->Term()) : std::string();
}

void ResultsMenuController::CreditCoins() {
    const GolfBallController* ball = _ball.Get();
    // Without a ball the distance counts as 0, and flag coins are still paid.
    SetCoins(ball ? ball->GetBallYardsExternal() : 0.0f);
    PlayerLoader::Instance().AddCoins(_coinsTotal);
}

// The bonus changes the total alone: 120 for distance and 30 for the flag show as 120 and 30, with
// a total of 300 instead of 150. The unrounded yards are not kept, so later steps work from these
// whole numbers.
void ResultsMenuController::SetCoins(float yards) {
    const RewardsManager* rewards = RewardsManager::Instance();
    const bool bonus = rewards && rewards->ActiveReward() == RewardTypes::coins;
    _last = CoinsForDrive(yards, _flagReward, bonus);
    _coins = _last.Distance;
    _coinsTotal = _last.Total;
    SetShown(_parts.doubleCoinsActive, _last.Doubled);
    WriteCoins();
}

bool ResultsMenuController::ShowShareButton() {
    EveryplayManager* replays = EveryplayManager::Instance();
    const bool on = replays && replays->EveryplayEnabled();
    if (Engine::Button* share = _parts.everyplayButton.Get()) share->GetGameObject().SetActive(on);
    return on;
}

// The early return also covers the unchecked Instance call at the end, since ShowShareButton
// answers true only when the manager exists.
void ResultsMenuController::SetReplayMetadata() {
    if (!ShowShareButton()) return;
    const GolfBallController* ball = _ball.Get();
    const PlayerManager* player = PlayerManager::Instance();
    const std::string club =
        player && player->ActiveClub().Name ? *player->ActiveClub().Name : std::string{};
    EveryplayManager::Instance()->SetMetadata(club, ball ? ball->GetBallYardsExternal() : 0.0f);
}

void ResultsMenuController::WriteCoins() {
    SetNumber(_parts.coinDistanceText, _coins);
    SetNumber(_parts.coinFlagText, _flagReward);
    SetNumber(_parts.coinTotalText, _coinsTotal);
}

// Holds off replay, menu, ad and share taps for _animLength seconds after the screen starts to
// open. Recording stops only after that wait, so it runs on into the opening.
Engine::Routine ResultsMenuController::MenuStall() {
    _menuLock = true;
    co_await Engine::Seconds{_animLength};
    _menuLock = false;
    if (EveryplayManager* replays = EveryplayManager::Instance()) replays->StopRecording();
}

void ResultsMenuController::Hide() {
    // An ad still being waited for would otherwise start over the next round.
    if (AdsManager* ads = AdsManager::Instance()) ads->StopRewardedAd();
    // Without this an ad that finishes late would pay for a drive whose numbers are already
    // cleared.
    DetachAdReward();
    SetShown(_parts.adLoader, false);
    Reset();
    MenuController::Hide();
}

// Also makes the ad and share buttons usable again after a claimed ad or a finished share.
// Clearing _flagReward keeps one drive's flag from being paid with the next. _last and
// _consecutiveBallHits stay, as they are read beyond a single opening.
void ResultsMenuController::Reset() {
    _adWatched = false;
    DisableButton(_parts.adButton.Get(), false);
    _videoShared = false;
    DisableButton(_parts.everyplayButton.Get(), false);
    _updating = false;
    _textLerpValue = 0.0f;
    _coins = _flagReward = _coinsTotal = 0;
    _coinsDistanceAdTarget = _coinsFlagAdTarget = _coinsTotalAdTarget = 0;
}

// Leaves the hit count running: after three drives in a row without a visit to the menu, 3 is
// logged.
void ResultsMenuController::Replay() {
    if (_menuLock || ButtonLock()) return;
    if (GameManager* game = GameManager::Instance())
        game->ResetToState(GameManager::GameStates::Swing);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogReplay(_consecutiveBallHits);
}

void ResultsMenuController::MainMenu() {
    if (_menuLock || ButtonLock()) return;
    if (GameManager* game = GameManager::Instance())
        game->ResetToState(GameManager::GameStates::Menu);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogHomeMenu(_consecutiveBallHits);
    // Cleared after logging, so the log still gets the full run.
    _consecutiveBallHits = 0;
}

void ResultsMenuController::ShowRewardAd() {
    if (_menuLock) return;
    // Offline no ad can be fetched (the house ads need no network): the notice says so.
    AdsManager* ads = AdsManager::Instance();
    const ConnectionManager* connection = ConnectionManager::Instance();
    // The ads manager's answer counts when there is one; the plain connection check is just the
    // fallback without it. In that case an online tap passes here and ends quietly at the next
    // check.
    const bool reachable = ads ? ads->CanReachAds() : connection && connection->IsConnected();
    if (!reachable) {
        StartRoutine(ShowNoConnection());
        return;
    }
    if (!ads || _adWatched) return;
    // Repeated taps while an ad is on its way start nothing more.
    if (!ads->ShowRewardedAd()) return;
    // The flag outlasts a single tap, so a second accepted request does not attach the reward
    // handler again.
    if (!_adRewardAttached) {
        ads->OnAdWatched.Attach(this, &ResultsMenuController::HandleAdReward);
        _adRewardAttached = true;
    }
}

void ResultsMenuController::DetachAdReward() {
    if (!_adRewardAttached) return;
    _adRewardAttached = false;
    if (AdsManager* ads = AdsManager::Instance())
        ads->OnAdWatched.Detach(this, &ResultsMenuController::HandleAdReward);
}

void ResultsMenuController::HandleAdRequested() {
    SetShown(_parts.adLoader, true);
}

void ResultsMenuController::HandleAdShown() {
    SetShown(_parts.adLoader, false);
}

Engine::Routine ResultsMenuController::ShowNoConnection() {
    Engine::GameObject* notice = _parts.adsNoConnection.Get();
    // A notice that is already up keeps its own two seconds; further taps neither extend it nor
    // start a second timer.
    if (!notice || notice->ActiveSelf()) co_return;
    notice->SetActive(true);
    co_await Engine::Seconds{kNoConnectionSeconds};
    // Fetched again through the weak reference, because the notice may have been destroyed during
    // the wait.
    SetShown(_parts.adsNoConnection, false);
}

// Pays at once, before any counting, so leaving the screen early costs the player nothing. A total
// of 300 pays another 300 and sets the target to 600. The payment must use _coinsTotal before
// Update starts to raise it.
void ResultsMenuController::HandleAdReward() {
    if (_adWatched) return;
    _adWatched = true;
    DisableButton(_parts.adButton.Get(), true);
    DetachAdReward();
    _coinsDistanceAdTarget = SaturatingAdd(_coins, _coins);
    _coinsFlagAdTarget = SaturatingAdd(_flagReward, _flagReward);
    _coinsTotalAdTarget = SaturatingAdd(_coinsTotal, _coinsTotal);
    PlayerLoader::Instance().AddCoins(_coinsTotal);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogAdClaimed(_coinsTotal);
    _updating = true;
}

void ResultsMenuController::Update() {
    if (!_updating) return;
    const GameManager* game = GameManager::Instance();
    // Outside the results state the count-up pauses and its clock stands still.
    if (!game || game->State() != GameManager::GameStates::Results) return;
    _textLerpValue += Engine::Time::DeltaTime() / _textTimeDuration;
    const float e = Engine::Easing::ExpoInOut(std::clamp(_textLerpValue, 0.0f, 1.0f));
    // Each step starts from the number now shown, not from the first one, so the eased value is a
    // share of what is left. From 100 towards 200, 0.5 gives 150 and a following 0.6 gives 180; at
    // 1 the target itself is reached.
    _coins = CountTowards(_coins, _coinsDistanceAdTarget, e);
    _flagReward = CountTowards(_flagReward, _coinsFlagAdTarget, e);
    _coinsTotal = CountTowards(_coinsTotal, _coinsTotalAdTarget, e);
    WriteCoins();
    if (_textLerpValue > _textTimeDuration) _updating = false;
}

void ResultsMenuController::ShareReplay() {
    if (_menuLock) return;
    Tallowmere::Helper::Log("EVERYPLAY -- Results -- ShareReplay");
    EveryplayManager* replays = EveryplayManager::Instance();
    if (!replays) return;
    // Attached before ShareVideo so that even an event raised during that call is heard. The flag
    // keeps repeated taps from attaching twice; Hide leaves the handler on, and HandleVideoShared
    // or OnDestroy takes it off.
    if (!_videoSharedAttached) {
        replays->OnVideoShared.Attach(this, &ResultsMenuController::HandleVideoShared);
        _videoSharedAttached = true;
    }
    replays->ShareVideo();
}

void ResultsMenuController::DetachVideoShared() {
    if (!_videoSharedAttached) return;
    _videoSharedAttached = false;
    if (EveryplayManager* replays = EveryplayManager::Instance())
        replays->OnVideoShared.Detach(this, &ResultsMenuController::HandleVideoShared);
}

void ResultsMenuController::HandleVideoShared() {
    if (_videoShared) return;
    Tallowmere::Helper::Log("EVERYPLAY -- Results -- HandleVideoShared");
    _videoShared = true;
    DisableButton(_parts.everyplayButton.Get(), true);
    DetachVideoShared();
    // This drive's coins were settled in Show, so a coins bonus drawn here cannot change them.
    if (RewardsManager* rewards = RewardsManager::Instance()) rewards->SetRandomReward();
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::ReplaysShared, 1, true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogReplayShared();
}

void ResultsMenuController::SetRewardData(RewardTypes current, RewardTypes /*previous*/) {
    if (Engine::LocalizedTerm* term = _parts.rewardsDescription.Get()) {
        switch (current) {
            case RewardTypes::rainbow:
                term->SetTerm(MenuTerms::REWARDS_RAINBOW_DESCRIPTION);
                break;
            case RewardTypes::mascot:
                term->SetTerm(MenuTerms::REWARDS_MASCOT_DESCRIPTION);
                break;
            case RewardTypes::coins:
                term->SetTerm(MenuTerms::REWARDS_COINS_DESCRIPTION);
                break;
            // No bonus leaves the old description in place; the loop below still hides the icons
            // of the other rewards.
            case RewardTypes::none:
                break;
        }
    }
    for (const RewardIcon& icon : _parts.rewardIcons)
        SetShown(icon.Icon, icon.Reward == current);
    Engine::Animator* panel = _parts.rewardsAnimator.Get();
    // The flags are set only on a panel that is active along with its parents. Play and stop are
    // written as a pair, here and in OnRewardsClosed, so that one is true while the other is
    // false.
    if (panel && panel->GetGameObject().ActiveInHierarchy()) {
        panel->SetBool(TallowmereConstants::PLAY_TRIGGER, true);
        panel->SetBool(TallowmereConstants::STOP_TRIGGER, false);
    }
}

void ResultsMenuController::OnRewardsClosed() {
    Engine::Animator* panel = _parts.rewardsAnimator.Get();
    if (panel && panel->GetGameObject().ActiveInHierarchy()) {
        panel->SetBool(TallowmereConstants::PLAY_TRIGGER, false);
        panel->SetBool(TallowmereConstants::STOP_TRIGGER, true);
    }
}

// A null button is accepted, so callers can pass a weak reference's result directly. The tint is
// always white and only its opacity changes, 0.4 when disabled and 1 otherwise, so enabling undoes
// the fade without storing the earlier tint.
void ResultsMenuController::DisableButton(Engine::Button* button, bool disabled) {
    if (!button) return;
    button->SetInteractable(!disabled);
    const Engine::Color tint{1.0f, 1.0f, 1.0f, disabled ? 0.4f : 1.0f};
    for (Engine::Graphic* g :
         button->GetGameObject().GetComponentsInChildren<Engine::Graphic>(true))
        g->SetTint(tint);
}

}  // namespace Gorsefield
