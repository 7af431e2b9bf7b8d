#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

// One marker on the power meter's curved scale, shown by turning its widget between two
// rotations: the target (static, placed at random) or the needle (moving, sweeping with an
// eased ping-pong that speeds up from stage to stage). Values are fractions of the arc.
class CurvedTargetSetter : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    // Scene content.
    bool IsStatic = false;
    bool IsTutorial = false;
    void SetMarker(Engine::RectTransform* marker) { _rectTransform = marker; }
    // Z rotations (degrees) of the marker at value 0 and at value 1.
    void SetArc(float startingRotation, float endRotation) {
        _startingRotation = startingRotation;
        _endRotation = endRotation;
    }
    void SetPositions(Engine::Vector2 startingPosition, Engine::Vector2 endPosition) {
        _startingPosition = startingPosition;
        _endPosition = endPosition;
    }

    // Starts a stage: the target jumps to a random place, the needle speeds up and sweeps.
    void StartMeter(float speedIncrease);
    // Stops the sweep and returns the value read back from the marker.
    float StopMeter();
    // Stops the sweep with the needle put at `value` (a script's or a simulator's stop).
    float StopMeterAt(float value);
    // The marker's value read back from its rotation.
    float GetMeterPercent() const;
    // The smallest share of a stage's power a stop can still earn against this value.
    float GetWorstValue() const;

    float MeterValue() const { return _meterValue; }
    float Speed() const { return _speed; }
    // How fast the needle actually sweeps: the speed with assist mode's scale.
    float SweepSpeed() const { return _speed * _speedScale; }
    bool IsMoving() const { return _isMoving; }

    void HandleStateChanged(GameStates current, GameStates previous);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Setup();
    void ShowValue(float value);
    int ClubAccuracy() const;

    Engine::WeakRef<Engine::RectTransform> _rectTransform;
    Engine::WeakRef<GameManager> _gameManager;
    float _startingRotation = 70.0f;
    float _endRotation = -70.0f;
    Engine::Vector2 _startingPosition;
    Engine::Vector2 _endPosition;

    float _rotDiff = 0.0f;
    Engine::Vector2 _posDiff;
    float _meterValue = 0.0f;
    float _powerStart = 0.0f;
    bool _isMoving = false;
    float _lastValue = 0.0f;
    float _speed = 0.0f;
    float _speedScale = 1.0f;  // assist mode halves the sweep
    mutable bool _warnedFlatArc = false;
};

}  // namespace Gorsefield
