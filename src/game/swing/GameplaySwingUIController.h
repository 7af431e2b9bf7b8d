#pragma once

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/swing/FlagMeterController.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

// The swing HUD: shown during Swing, it starts the power meter one frame into every swing,
// sends taps to it, and keeps the flag meter in step with each meter stop.
class GameplaySwingUIController : public UIController {
public:
    using GameStates = GameManager::GameStates;

    // Scene content.
    void SetPowerMeter(PowerMeterController* meter) { _powerMeter = meter; }
    void SetFlagMeter(FlagMeterController* meter) { _flagMeter = meter; }

    void HandleStateChanged(GameStates current, GameStates previous);
    void HandlePowerUpdated(int addedPower, int missedPower, float angle, bool isLastStage);
    void HandleSectionStarted(int currentYards, int minYards, int maxYards);

    PowerMeterController* PowerMeter() const { return _powerMeter.Get(); }
    FlagMeterController* FlagMeter() const { return _flagMeter.Get(); }
    int MissedPower() const { return _missedPower; }
    bool MetersSetup() const { return _metersSetup; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    PowerMeterController* HeldMeter() const;
    Engine::Routine SetupMeter();
    Engine::Routine UpdateFlagMeter(int currentYards, int minYards, int maxYards);

    Engine::WeakRef<PowerMeterController> _powerMeter;
    Engine::WeakRef<FlagMeterController> _flagMeter;
    Engine::WeakRef<GameManager> _gameManager;
    Engine::WeakRef<PowerMeterController> _listenedMeter;
    bool _metersSetup = false;
    int _missedPower = 0;
};

}  // namespace Gorsefield
