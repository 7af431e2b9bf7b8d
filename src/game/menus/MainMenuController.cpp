/*
 * Drives the main menu's widgets: it turns button clicks into events, fills in the best drive and
 * the trophy alert when shown, and animates the glow of the tap-to-play text each frame. Widgets
 * arrive through SetParts, before or after Awake; whichever of the two runs second binds the
 * clicks. The replays button is the exception among the buttons, as it calls the replay service
 * directly and raises no event here.
 */
#include "game/menus/MainMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Helper.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/LongestDrive.h"
#include "game/data/PlayerLoader.h"
#include "game/services/EveryplayManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

std::string MainMenuController::BestDriveText(const PlayerData* player) {
    return Tallowmere::Helper::PlainDecimal(player ? BestDriveShownYards(*player) : 0.0f);
}

void MainMenuController::SetParts(const MainMenuParts& parts) {
    // The old buttons must be unbound while the fields still refer to them; after the assignments
    // below they could no longer be reached and would keep their handlers. Before Awake nothing is
    // bound yet, and Awake does the binding.
    if (_awake) Unbind();
    _playButton = parts.playButton;
    _shopButton = parts.shopButton;
    _settingsButton = parts.settingsButton;
    _howToButton = parts.howToButton;
    _everyplayButton = parts.everyplayButton;
    _rewardsButton = parts.rewardsButton;
    _trophiesButton = parts.trophiesButton;
    _longestDriveYards = parts.longestDriveYards;
    _tapToPlayText = parts.tapToPlayText;
    _trophyAlert = parts.trophyAlert;
    if (_awake) Bind();
}

void MainMenuController::Awake() {
    MenuController::Awake();
    _awake = true;
    EveryplayManager* replays = EveryplayManager::Instance();
    HandleEveryplayState(replays && replays->EveryplayEnabled());
    if (replays) {
        replays->OnEverplayStateChanged.Attach(this, &MainMenuController::HandleEveryplayState);
        // Remembered so that OnDestroy detaches from the same manager it attached to, and skips
        // one that has already gone.
        _replays = replays;
    }
    Bind();
}

void MainMenuController::OnDestroy() {
    if (EveryplayManager* replays = _replays.Get())
        replays->OnEverplayStateChanged.Detach(this, &MainMenuController::HandleEveryplayState);
    Unbind();
}

void MainMenuController::Bind() {
    // Guards against binding twice, which would run a handler twice for one click.
    if (_bound) return;
    _bound = true;
    BindClicks(*this, Clicks(), true);
}

// The table holds the addresses of the fields, not the buttons themselves, so each call works on
// the widgets set at that moment. Bind and Unbind share it and so cover the same pairs.
ButtonClicks<MainMenuController> MainMenuController::Clicks() {
    return {{&_playButton, &MainMenuController::OnPlayClicked},
            {&_shopButton, &MainMenuController::OnShopClicked},
            {&_settingsButton, &MainMenuController::OnSettingsClicked},
            {&_howToButton, &MainMenuController::OnHowToClicked},
            {&_everyplayButton, &MainMenuController::OnEveryPlayClicked},
            {&_rewardsButton, &MainMenuController::OnRewardsClicked},
            {&_trophiesButton, &MainMenuController::OnTrophiesClicked}};
}

void MainMenuController::Unbind() {
    if (!_bound) return;
    _bound = false;
    BindClicks(*this, Clicks(), false);
}

// The values are refreshed before the base class opens the screen, so it does not appear with old
// ones.
void MainMenuController::Show() {
    SetBest();
    CheckAlerts();
    MenuController::Show();
}

void MainMenuController::SetBest() {
    const PlayerData* player = PlayerLoader::Player();
    if (Engine::TextLabel* label = _longestDriveYards.Get()) label->SetText(BestDriveText(player));
}

void MainMenuController::CheckAlerts() {
    if (Engine::GameObject* alert = _trophyAlert.Get())
        alert->SetActive(PlayerLoader::Instance().CheckForUnclaimedRewards());
}

void MainMenuController::Update() {
    Engine::TextLabel* text = _tapToPlayText.Get();
    // No work is done while the text is missing or hidden.
    if (!text || !text->GetGameObject().ActiveInHierarchy()) return;
    // Runs from 0 to 1 and back once a second: at 0.25 s it is 0.5, at 0.5 s it is 1, at 0.75 s it
    // is 0.5 again.
    const float p = Engine::Mathf::PingPong(2.0f * Engine::Time::Now(), 1.0f);
    // With the default strengths 0.25 and 1, a p of 0.5 gives 0.625. The colour uses the same p,
    // so the glow is reddest when p brings it to the maximum strength.
    _lerpedPower = _minPower + (_maxPower - _minPower) * p;
    const Engine::Color red = Engine::Color::Red();
    _lerpedColour = {_colourYellow.r + (red.r - _colourYellow.r) * p,
                     _colourYellow.g + (red.g - _colourYellow.g) * p,
                     _colourYellow.b + (red.b - _colourYellow.b) * p,
                     _colourYellow.a + (red.a - _colourYellow.a) * p};
    text->GetMaterial().SetColor(Engine::TextLabel::kGlowColor, _lerpedColour);
    text->GetMaterial().SetFloat(Engine::TextLabel::kGlowPower, _lerpedPower);
}

// Clicks made while locked are dropped, not kept for later. The handlers below follow the same
// pattern.
void MainMenuController::OnPlayClicked() {
    if (!_buttonLock) OnPlay.Invoke();
}
void MainMenuController::OnShopClicked() {
    if (!_buttonLock) OnShop.Invoke();
}
void MainMenuController::OnSettingsClicked() {
    if (!_buttonLock) OnSettings.Invoke();
}
void MainMenuController::OnHowToClicked() {
    if (!_buttonLock) OnHowTo.Invoke();
}
void MainMenuController::OnRewardsClicked() {
    if (!_buttonLock) OnRewards.Invoke();
}
void MainMenuController::OnTrophiesClicked() {
    if (!_buttonLock) OnTrophies.Invoke();
}

void MainMenuController::OnEveryPlayClicked() {
    if (_buttonLock) return;
    // Looked up at each click; without a manager the click does nothing.
    if (EveryplayManager* replays = EveryplayManager::Instance()) replays->ShowReplays();
}

void MainMenuController::HandleEveryplayState(bool isOn) {
    if (Engine::Button* button = _everyplayButton.Get()) button->GetGameObject().SetActive(isOn);
}

}  // namespace Gorsefield
