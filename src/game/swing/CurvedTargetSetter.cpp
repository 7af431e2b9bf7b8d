/*
 * Drives one marker of the power meter, either a target or a needle. ShowValue turns a fraction of
 * the arc into a rotation, and GetMeterPercent turns the rotation back into a fraction. Outside
 * the tutorial, the Ball state resets the marker, StartMeter begins each stage, Update sweeps the
 * needle and a stop call returns the value.
 */
#include "game/swing/CurvedTargetSetter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"
#include "game/swing/AssistMode.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerFormulas.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {
// The target never sits near the ends, so every stage can be stopped well.
constexpr float kTargetMin = 0.3f;
constexpr float kTargetMax = 0.7f;
}  // namespace

void CurvedTargetSetter::Awake() {
    Setup();
}

// Set the arc before this runs: ShowValue uses the difference cached here, while GetMeterPercent
// works from the two rotations themselves.
void CurvedTargetSetter::Setup() {
    _rotDiff = _endRotation - _startingRotation;
    _posDiff = _endPosition - _startingPosition;
}

void CurvedTargetSetter::Start() {
    if (IsTutorial) {
        // The how-to screen's meter: the needle sweeps for ever at the slowest speed.
        if (IsStatic) {
            ShowValue(Engine::Random::Range(kTargetMin, kTargetMax));
        } else {
            ShowValue(_lastValue);
            // Nothing calls for a stage on this path, so the clamp is what brings the speed into
            // the meter's range.
            _speed = Engine::Mathf::Clamp(_speed, TallowmereConstants::METER_MIN_SPEED,
                                          TallowmereConstants::METER_MAX_SPEED);
            _isMoving = true;
        }
        // Leaves before attaching, so a tutorial marker ignores the game's states.
        return;
    }
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &CurvedTargetSetter::HandleStateChanged);
}

// Undoes the Attach from Start, so the manager does not keep a handler on a destroyed component.
// In the tutorial the reference was never set and nothing happens.
void CurvedTargetSetter::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &CurvedTargetSetter::HandleStateChanged);
}

void CurvedTargetSetter::Update() {
    if (IsStatic || !_isMoving) return;
    // Global time, not time since the stage began: a new speed jumps the needle in its cycle.
    _lastValue = PowerFormulas::NeedleValue(Engine::Time::NowPrecise(), _speed * _speedScale);
    ShowValue(_lastValue);
}

void CurvedTargetSetter::StartMeter(float speedIncrease) {
    if (IsStatic) {
        ShowValue(Engine::Random::Range(kTargetMin, kTargetMax));
        return;
    }
    ShowValue(_lastValue);
    // Read once per stage, so switching assist mode takes effect at the next StartMeter. The scale
    // stays out of _speed, which would otherwise carry it into the next speed-up.
    _speedScale = AssistModeOn() ? kAssistNeedleSpeedScale : 1.0f;
    _speed = PowerFormulas::NextNeedleSpeed(_speed, speedIncrease, ClubAccuracy());
    _isMoving = true;
}

float CurvedTargetSetter::StopMeter() {
    if (!IsStatic) _isMoving = false;
    return GetMeterPercent();
}

// A static marker ignores `value` and only reports where it stands.
float CurvedTargetSetter::StopMeterAt(float value) {
    if (!IsStatic) {
        _isMoving = false;
        ShowValue(Engine::Mathf::Clamp(value, 0.0f, 1.0f));
    }
    return GetMeterPercent();
}

// The inverse of ShowValue. It needs both rotations within -180 to 180 degrees, because the angle
// is folded into that range before it is compared.
float CurvedTargetSetter::GetMeterPercent() const {
    const float arc = _endRotation - _startingRotation;
    const Engine::RectTransform* marker = _rectTransform.Get();
    if (arc == 0.0f || !marker) {
        // A flat arc (or no marker) says nothing through the rotation; the value does.
        if (!_warnedFlatArc) {
            // Warns once per component; the flag is mutable because this method is const.
            _warnedFlatArc = true;
            Engine::Log::Warning("CURVED TARGET SETTER - " + Name() +
                                 " has no arc to read back; give it a marker and two rotations");
        }
        return _meterValue;
    }
    // fmod keeps the sign, so negatives are lifted first and the upper half is then folded down.
    // On the default arc from 70 to -70, a rotation of 325 becomes -35, and (-35 - 70) / -140 =
    // 0.75.
    float a = std::fmod(marker->GetTransform().LocalRotation(), 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return (a - _startingRotation) / arc;
}

float CurvedTargetSetter::GetWorstValue() const {
    // This is 1 minus the longest possible miss: for 0.3 the farthest stop is 1, off by 0.7, which
    // leaves 0.3. The best case is 0.5, at the middle.
    return std::min(_meterValue, 1.0f - _meterValue);
}

void CurvedTargetSetter::ShowValue(float value) {
    // Covers a call that comes before Awake, when the difference is still 0.
    if (_rotDiff == 0.0f) Setup();
    if (Engine::RectTransform* marker = _rectTransform.Get())
        marker->GetTransform().SetLocalRotation(_startingRotation + _rotDiff * value);
    // Kept even without a marker, since GetMeterPercent then falls back on it.
    _meterValue = value;
}

void CurvedTargetSetter::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current != GameStates::Ball) return;
    if (IsStatic) {
        ShowValue(Engine::Random::Range(kTargetMin, kTargetMax));
    } else {
        ShowValue(_powerStart);
        _isMoving = true;
    }
    // Each ball starts the speed-up over, so StartMeter does not build on the last ball's speed.
    _speed = 0.0f;
}

int CurvedTargetSetter::ClubAccuracy() const {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the accuracy counts as 1, so the meter can still run.
    return player ? player->ActiveClub().Accuracy : 1;
}

}  // namespace Gorsefield
