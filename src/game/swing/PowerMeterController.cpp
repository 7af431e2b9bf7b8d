/*
 * Runs a swing as a series of timed stops and turns each one into power. Setup reads the club in
 * play from PlayerManager and sets the target and needle going. A tap or StopWithError then stops
 * the needle and starts EvaluateStop, which scores the stop through PowerFormulas, raises the
 * events and, after a pause, begins the next stage. _powerLocked keeps a stage from being scored
 * twice, and Update counts the label up between the power before and after a stop.
 */
#include "game/swing/PowerMeterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/core/InputManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/TrophyManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/swing/AssistMode.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerFormulas.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void PowerMeterController::Start() {
    _gameManager = GameManager::Instance();
}

void PowerMeterController::OnDestroy() {
    if (InputManager* input = InputManager::Instance())
        input->OnClick.Detach(this, &PowerMeterController::HandleClick);
}

// UpdateMeter has to come before the calls below it, since it fills in the base power given to the
// ball and the stage powers the section event reads. _previousPower stays 0, so the label counts
// up from zero to the base power.
void PowerMeterController::Setup() {
    // A swing cut short must not step the new one on when its wait ends.
    StopAllRoutines();
    _textLerpValue = 0.0f;
    _currentStage = 0;
    _currentPower = 0;
    _previousPower = 0;
    _powerLocked = false;
    // Read once per swing, so changing the switch halfway does not alter how the remaining stops
    // are scored.
    _assisted = AssistModeOn();
    UpdateMeter();
    if (PlayerManager* player = PlayerManager::Instance()) player->SetInitialPower(_currentPower);
    StartStage();
    SendSectionStartedEvent();
}

// Without a player the powers fall back to zero but one stage remains, so _lastStage is never
// negative and _powerLevels is never empty.
void PowerMeterController::UpdateMeter() {
    const PlayerManager* player = PlayerManager::Instance();
    const int power = player ? player->ActiveClub().Power : 0;
    // A club without stages still swings once.
    const int stages = player ? std::max(1, player->ActiveClub().Stages) : 1;
    _currentStage = 0;
    _lastStage = stages - 1;
    _currentPower = player ? player->GetGolferBasePower() : 0;
    _powerLevels = PowerFormulas::StagePowers(power, stages);
}

// Only the needle is given a speed increment; the target starts with none.
void PowerMeterController::StartStage() {
    if (CurvedTargetSetter* target = _powerTarget.Get()) target->StartMeter(0.0f);
    if (CurvedTargetSetter* stopper = _powerStopper.Get())
        stopper->StartMeter(TallowmereConstants::METER_SPEED_INCREMENT);
}

// The weak reference may not be filled yet if Start has not run, so the manager is looked up
// directly in that case.
void PowerMeterController::HandleClick() {
    const GameManager* game = _gameManager ? _gameManager.Get() : GameManager::Instance();
    if (!game || !game->IsGameplayActive() || !GetGameObject().ActiveInHierarchy()) return;
    CurvedTargetSetter* stopper = _powerStopper.Get();
    if (!stopper) return;
    // The needle stops even when the meter then turns out to be locked.
    StartRoutine(EvaluateStop(stopper->StopMeter()));
}

// Tests the lock and both meter parts up front, which is why StopWithError can use them without
// checking again.
bool PowerMeterController::AcceptsStop() const {
    const GameManager* game = _gameManager ? _gameManager.Get() : GameManager::Instance();
    return game && game->State() == GameManager::GameStates::Swing && !_powerLocked &&
           GetGameObject().ActiveInHierarchy() && _powerStopper && _powerTarget;
}

// The score uses the value StopMeterAt returns. With the target at 0.6 and an error of -0.1, the
// needle is asked to stop at 0.5.
bool PowerMeterController::StopWithError(float error) {
    if (!AcceptsStop()) return false;
    const float target = _powerTarget->GetMeterPercent();
    StartRoutine(EvaluateStop(_powerStopper->StopMeterAt(target + error)));
    return true;
}

Engine::Routine PowerMeterController::EvaluateStop(float stopValue) {
    if (_powerLocked) co_return;
    // Taken before any scoring, so a second tap during the pause ends at the check above and adds
    // no power.
    _powerLocked = true;
    if (_currentStage < 0 || _currentStage >= static_cast<int>(_powerLevels.size())) co_return;

    const PlayerManager* player = PlayerManager::Instance();
    const int clubPower = player ? player->ActiveClub().Power : 0;
    const CurvedTargetSetter* target = _powerTarget.Get();
    const float targetValue = target ? target->GetMeterPercent() : 0.0f;
    const float perfectDiff =
        TallowmereConstants::METER_PERFECT_DIFF * (_assisted ? kAssistPerfectWindowScale : 1.0f);
    const PowerFormulas::StopResult r = PowerFormulas::EvaluateStop(
        stopValue, targetValue, clubPower, _powerLevels[static_cast<std::size_t>(_currentStage)],
        perfectDiff);
    // Logs the raw difference, because r.diff has already been set to 0 for a perfect stop.
    Engine::Log::Debug("DIFF: " + std::to_string(stopValue - targetValue));

    if (TrophyManager* trophies = TrophyManager::Instance()) {
        if (r.perfect) trophies->AddStat(TrophyStat::PerfectStops, 1, false);
        if (r.countsAsBad) trophies->AddStat(TrophyStat::BadStops, 1, false);
    }

    // Restarts the label's count from the power before this stop. With 20 before and 40 added, it
    // runs from 20 to 60.
    _textLerpValue = 0.0f;
    _previousPower = _currentPower;
    _currentPower += r.addedPower;
    // Kept in a local so that the events and the code after the wait agree on whether the swing is
    // over.
    const bool isLastStage = _currentStage == _lastStage;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const int accuracy = player ? player->ActiveClub().Accuracy : 0;
        const int stages = player ? player->ActiveClub().Stages : 0;
        analytics->LogMeterStopped(r.perfect, r.diff, accuracy, _currentStage, stages);
    }

    MeterStop stop;
    stop.stage = _currentStage;
    stop.target = targetValue;
    stop.stopValue = stopValue;
    stop.diff = r.diff;
    stop.perfect = r.perfect;
    stop.addedPower = r.addedPower;
    stop.missedPower = r.missedPower;
    stop.angle = r.angle;
    stop.isLastStage = isLastStage;
    if (const CurvedTargetSetter* stopper = _powerStopper.Get())
        stop.needleSpeed = stopper->SweepSpeed();
    // The totals and the lock are already updated here, so a listener that reads CurrentPower gets
    // the power including this stop.
    OnStopEvaluated.Invoke(stop);
    OnPowerUpdated.Invoke(r.addedPower, r.missedPower, r.angle, isLastStage);
    OnMeterStopped.Invoke(std::fabs(r.diff));
    SendSectionStartedEvent();

    // Matches the label's one-second duration, giving the count time to finish before the next
    // stage.
    co_await Engine::Seconds{1.0f};
    // After the last stage the lock stays on, so no further stop is scored until Setup starts a
    // new swing.
    if (!isLastStage) {
        ++_currentStage;
        StartStage();
        // Released only after StartStage has restarted the needle, so a stop cannot be scored for
        // the new stage before its sweep begins.
        _powerLocked = false;
    }
}

void PowerMeterController::SendSectionStartedEvent() {
    if (!OnSectionStarted.HasListeners()) return;
    if (_currentStage < 0 || _currentStage >= static_cast<int>(_powerLevels.size())) return;
    const CurvedTargetSetter* target = _powerTarget.Get();
    const float worst = target ? target->GetWorstValue() : 0.0f;
    const auto level = static_cast<float>(_powerLevels[static_cast<std::size_t>(_currentStage)]);
    OnSectionStarted.Invoke(PowerFormulas::ToYards(static_cast<float>(_currentPower)),
                            PowerFormulas::ToYards(worst * level), PowerFormulas::ToYards(level));
}

// Outside the Swing state the count pauses and the label keeps its last text.
void PowerMeterController::Update() {
    const GameManager* game = _gameManager.Get();
    if (!game || game->State() != GameManager::GameStates::Swing) return;
    // Adds this frame's share of the duration, so the count takes the same time at any frame rate.
    // Halfway from 20 to 60 the label reads 40.
    _textLerpValue += Engine::Time::DeltaTime() / _textTimeDuration;
    const float shown = Engine::Mathf::Lerp(static_cast<float>(_previousPower),
                                            static_cast<float>(_currentPower), _textLerpValue);
    _textPower = static_cast<int>(std::nearbyint(shown));
    if (Engine::TextLabel* label = _powerLevelText.Get())
        label->SetText(std::to_string(_textPower));
}

}  // namespace Gorsefield
