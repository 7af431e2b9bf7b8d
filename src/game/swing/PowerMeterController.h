#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/swing/CurvedTargetSetter.h"

namespace Gorsefield {

// Everything one meter stop decided, for the harness and tools.
struct MeterStop {
    int stage = 0;  // from 0
    float target = 0.0f;
    float stopValue = 0.0f;
    float diff = 0.0f;  // signed; 0 for a perfect stop
    bool perfect = false;
    int addedPower = 0;
    int missedPower = 0;
    float angle = 0.0f;
    bool isLastStage = false;
    float needleSpeed = 0.0f;  // the sweep's speed when it stopped
};

// The swing's timing test: one stage per stage of the club in play. In each, the needle sweeps
// the arc and a tap stops it; how far it stops from the target decides the power gained and
// missed and how much the launch angle drops. A power label counts up to the power so far.
class PowerMeterController : public Engine::Component {
public:
    // (addedPower, missedPower, angle, isLastStage)
    Engine::Event<int, int, float, bool> OnPowerUpdated;
    // The absolute stop error; 0 for a perfect stop.
    Engine::Event<float> OnMeterStopped;
    // (currentYards, minYards, maxYards) for the flag meter.
    Engine::Event<int, int, int> OnSectionStarted;
    // Raised with the whole evaluation just before OnPowerUpdated.
    Engine::Event<const MeterStop&> OnStopEvaluated;

    // Scene content.
    void SetPowerTarget(CurvedTargetSetter* target) { _powerTarget = target; }
    void SetPowerStopper(CurvedTargetSetter* stopper) { _powerStopper = stopper; }
    void SetPowerLevelText(Engine::TextLabel* label) { _powerLevelText = label; }

    // Starts a new swing from the club in play.
    void Setup();
    // A tap during a round: stops the needle and evaluates the stop.
    void HandleClick();
    // True while a tap would stop the needle and be scored.
    bool AcceptsStop() const;
    // A stop `error` (fraction of the arc, signed) away from the target, as a tap there would
    // give; false when no stop is accepted now.
    bool StopWithError(float error);

    CurvedTargetSetter* PowerTarget() const { return _powerTarget.Get(); }
    CurvedTargetSetter* PowerStopper() const { return _powerStopper.Get(); }
    const std::vector<int>& PowerLevels() const { return _powerLevels; }
    int CurrentStage() const { return _currentStage; }
    int LastStage() const { return _lastStage; }
    int CurrentPower() const { return _currentPower; }
    int TextPower() const { return _textPower; }
    bool PowerLocked() const { return _powerLocked; }
    // This swing is assisted: the switch as it stood when the swing began.
    bool Assisted() const { return _assisted; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateMeter();
    void StartStage();
    void SendSectionStartedEvent();
    Engine::Routine EvaluateStop(float stopValue);

    Engine::WeakRef<CurvedTargetSetter> _powerTarget;
    Engine::WeakRef<CurvedTargetSetter> _powerStopper;
    Engine::WeakRef<Engine::TextLabel> _powerLevelText;
    Engine::WeakRef<GameManager> _gameManager;

    std::vector<int> _powerLevels;
    int _currentStage = 0;
    int _lastStage = 0;
    int _currentPower = 0;
    int _previousPower = 0;
    int _textPower = 0;
    float _textTimeDuration = 1.0f;
    float _textLerpValue = 0.0f;
    // Until the first Setup there is no swing to stop.
    bool _powerLocked = true;
    bool _assisted = false;
};

}  // namespace Gorsefield
