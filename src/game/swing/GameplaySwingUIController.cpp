/*
 * Connects the power meter, the flag meter and the game state during a swing. Start attaches the
 * handlers and OnDestroy detaches those of this object. Entering Swing starts the power meter at
 * the end of the frame. Each power update adds to the missed total, and a section start during
 * Swing passes that total with the yards to the flag meter, while Reset clears it for a new round.
 */
#include "game/swing/GameplaySwingUIController.h"

#include "engine/core/GameObject.h"
#include "game/core/InputManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

namespace {
// The flag meter waits this long before its first update of a round, while the HUD opens.
constexpr float kFirstFlagMeterDelay = 0.5f;
}  // namespace

PowerMeterController* GameplaySwingUIController::HeldMeter() const {
    const PlayerManager* player = PlayerManager::Instance();
    PowerMeterController* held = player ? player->PowerMeter() : nullptr;
    // The player's own meter comes first; the one set from the scene is used when there is no
    // player or it holds none.
    return held ? held : _powerMeter.Get();
}

void GameplaySwingUIController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &GameplaySwingUIController::HandleStateChanged);
    // Kept so that OnDestroy detaches from the same meter, even if the player holds another by
    // then.
    _listenedMeter = HeldMeter();
    if (PowerMeterController* meter = _listenedMeter.Get()) {
        meter->OnPowerUpdated.Attach(this, &GameplaySwingUIController::HandlePowerUpdated);
        meter->OnSectionStarted.Attach(this, &GameplaySwingUIController::HandleSectionStarted);
        if (InputManager* input = InputManager::Instance())
            input->OnClick.Attach(meter, &PowerMeterController::HandleClick);
    }
    if (FlagMeterController* flags = _flagMeter.Get()) flags->Init();
}

void GameplaySwingUIController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &GameplaySwingUIController::HandleStateChanged);
    if (PowerMeterController* meter = _listenedMeter.Get()) {
        meter->OnPowerUpdated.Detach(this, &GameplaySwingUIController::HandlePowerUpdated);
        meter->OnSectionStarted.Detach(this, &GameplaySwingUIController::HandleSectionStarted);
    }
}

void GameplaySwingUIController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Reset) {
        _metersSetup = false;
        _missedPower = 0;
    } else if (current == GameStates::Swing) {
        StartRoutine(SetupMeter());
    }
}

Engine::Routine GameplaySwingUIController::SetupMeter() {
    // Waiting lets the rest of this frame's work run before the meter starts.
    co_await Engine::EndOfFrame{};
    if (PowerMeterController* meter = _powerMeter.Get()) meter->Setup();
}

void GameplaySwingUIController::HandlePowerUpdated(int /*addedPower*/, int missedPower,
                                                   float /*angle*/, bool /*isLastStage*/) {
    // Misses add up over the stages: 5, 0 and 10 give 15.
    _missedPower += missedPower;
}

void GameplaySwingUIController::HandleSectionStarted(int currentYards, int minYards, int maxYards) {
    const GameManager* game = _gameManager.Get();
    if (!game || game->State() != GameStates::Swing) return;
    StartRoutine(UpdateFlagMeter(currentYards, minYards, maxYards));
}

Engine::Routine GameplaySwingUIController::UpdateFlagMeter(int currentYards, int minYards,
                                                           int maxYards) {
    if (!_metersSetup) {
        // Set before the wait, so a section that starts meanwhile does not wait as well.
        _metersSetup = true;
        co_await Engine::Seconds{kFirstFlagMeterDelay};
    }
    if (FlagMeterController* flags = _flagMeter.Get())
        flags->Setup(currentYards, minYards, maxYards, _missedPower);
}

}  // namespace Gorsefield
