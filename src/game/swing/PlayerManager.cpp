/*
 * Relays one golf round between the power meter, the golfer and the ball, and records the result.
 * Start subscribes to their events. From then on each meter stop is passed to the golfer and the
 * ball, the club's contact triggers the ball's hit, and the ball's stop leads through
 * CompleteRound to the trophy and longest-drive records. Two delayed steps run as routines and end
 * in events for listeners, and Reset cancels both. The power getters depend on _activeClub, so
 * EquipClub has to run before their figures mean anything.
 */
#include "game/swing/PlayerManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/core/SaturatingRound.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/FlagManager.h"
#include "game/course/GolfBallController.h"
#include "game/data/LongestDrive.h"
#include "game/data/PlayerLoader.h"
#include "game/data/TrophyManager.h"
#include "game/swing/GolferController.h"
#include "game/swing/PowerFormulas.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

PlayerManager* PlayerManager::Instance() {
    return Engine::Instance<PlayerManager>();
}

// Set the golfer before Start runs: Start subscribes only to the objects it finds then, so a
// golfer given later would receive meter stops but its OnBallHit would not arrive here.
void PlayerManager::SetGolfer(GolferController* golfer) {
    _golfer = golfer;
}

void PlayerManager::SetGolfBall(GolfBallController* ball) {
    _golfBall = ball;
}

void PlayerManager::SetPowerMeter(PowerMeterController* meter) {
    _powerMeter = meter;
}

// Each source is optional, so a scene without a meter or golfer still starts. The ball is looked
// up before its subscription so that a found ball is attached just like one that was set.
void PlayerManager::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnGameReset.Attach(this, &PlayerManager::Reset);
    if (PowerMeterController* meter = _powerMeter.Get())
        meter->OnPowerUpdated.Attach(this, &PlayerManager::HandlePowerUpdated);
    if (GolferController* golfer = _golfer.Get())
        golfer->OnBallHit.Attach(this, &PlayerManager::HandleBallHit);
    if (!_golfBall)
        _golfBall = GetGameObject().GetRuntime().FindObjectOfType<GolfBallController>(true);
    if (GolfBallController* ball = _golfBall.Get())
        ball->OnBallStopped.Attach(this, &PlayerManager::HandleBallStopped);
}

// Mirrors the subscriptions in Start. The references are weak and tested again here because the
// other objects may be destroyed before this one.
void PlayerManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnGameReset.Detach(this, &PlayerManager::Reset);
    if (PowerMeterController* meter = _powerMeter.Get())
        meter->OnPowerUpdated.Detach(this, &PlayerManager::HandlePowerUpdated);
    if (GolferController* golfer = _golfer.Get())
        golfer->OnBallHit.Detach(this, &PlayerManager::HandleBallHit);
    if (GolfBallController* ball = _golfBall.Get())
        ball->OnBallStopped.Detach(this, &PlayerManager::HandleBallStopped);
}

// The club comes before the flags because GetGolferMaxYards and the other power figures are
// computed from _activeClub. Without an equipped club the flags are still initialised, with
// whatever _activeClub holds.
void PlayerManager::Init() {
    if (const GolfClubData* club = PlayerLoader::GetEquippedClub()) {
        EquipClub(*club);
    } else {
        Engine::Log::Warning(
            "PLAYER MANAGER - no equipped club in the profile; the swing has no club");
    }
    if (FlagManager* flags = FlagManager::Instance()) flags->Init();
}

// Only the copy takes the level's values, so the record passed in stays as it was. For example, a
// club whose own Power is 80 and whose current step says 95 plays with 95, while `data` still says
// 80.
void PlayerManager::EquipClub(const GolfClubData& data) {
    _activeClub = GolfClubData::CopyOf(data);
    // Level 0 and 1 both use the first step; a level past the list keeps to its last step.
    if (const UpgradeData* step = data.StepForLevel(data.Level)) {
        _activeClub.Power = step->Power;
        _activeClub.Accuracy = step->Accuracy;
        _activeClub.Stages = step->Stages;
    } else {
        Engine::Log::Warning("PLAYER MANAGER - club " + data.Name.value_or("?") +
                             " has no level steps; it plays with its own values");
    }
    _activeClub.AssetPath = data.AssetPath;
    // The golfer and the listeners are told last, when _activeClub is complete, so a handler that
    // reads ActiveClub sees the new club at its level.
    if (GolferController* golfer = _golfer.Get()) golfer->UpdateClubImage();
    OnClubSelected.Invoke(data);
    Engine::Log::Debug("PlayerManager EquipClub: " + _activeClub.Name.value_or("") + " " +
                       std::to_string(_activeClub.Level) + " " +
                       std::to_string(_activeClub.Stages));
}

// Uses the same ball call as a meter stop, with an angle change of zero, so the base power adds no
// launch-angle change.
void PlayerManager::SetInitialPower(int power) {
    if (GolfBallController* ball = _golfBall.Get()) ball->HandlePowerUpdated(power, 0.0f);
}

// The missed power is not needed here. The ball has the last stage's power before the timer for
// the ball stage starts.
void PlayerManager::HandlePowerUpdated(int addedPower, int /*missedPower*/, float angle,
                                       bool isLastStage) {
    if (GolferController* golfer = _golfer.Get()) golfer->HandlePowerUpdated(isLastStage);
    if (GolfBallController* ball = _golfBall.Get()) ball->HandlePowerUpdated(addedPower, angle);
    if (isLastStage) StartRoutine(GolfBallStage());
}

// The wait belongs to this component, so a Reset during it stops the routine and the event is not
// raised for the abandoned swing.
Engine::Routine PlayerManager::GolfBallStage() {
    co_await Engine::Seconds{TallowmereConstants::GOLFER_BALL_HIT_DELAY};
    Engine::Log::Debug("PLAYER MANAGER - StartGolfBallStage ");
    Engine::Log::Debug("PLAYER MANAGER - SendGolfSwingCompleteEvent ");
    OnGolfSwingComplete.Invoke();
}

// Meter stops only hand power and angle to the ball; the hit itself waits for the golfer's contact
// event, which keeps it in step with the swing.
void PlayerManager::HandleBallHit() {
    if (GolfBallController* ball = _golfBall.Get()) ball->Hit();
}

void PlayerManager::HandleBallStopped(BallStoppedState /*state*/) {
    if (const GolfBallController* ball = _golfBall.Get())
        CompleteRound(ball->GetBallDistance(), ball->GetBallYardsExternal());
}

// `shownYards` is the figure already displayed, if the caller has one. Otherwise it is worked out
// from the distance, so RoundCompletion always receives a number.
void PlayerManager::CompleteRound(float ballDistance, std::optional<float> shownYards) {
    StartRoutine(RoundCompletion(ballDistance, shownYards.value_or(ShownYardsOf(ballDistance))));
}

// Both records are made before the wait, so a Reset during that second cancels only the closing
// event and does not undo the trophy distance or the longest drive.
Engine::Routine PlayerManager::RoundCompletion(float ballDistance, float shownYards) {
    _lastDistance = ballDistance;
    // The trophy counts the yards the player is shown.
    const double shown = static_cast<double>(_lastDistance) /
                         TallowmereConstants::METERS_TO_YARDS_INTERNAL *
                         TallowmereConstants::METERS_TO_YARDS_EXTRENAL;
    // The total is rounded to whole yards for each drive. Assisted drives count here too, unlike
    // in the longest-drive record below.
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::TotalDistance, RoundToIntSaturating(shown), false);
    // The best drive keeps the figure this drive showed, so it never reads a tenth off it.
    // An assisted drive is kept apart: it never becomes the profile's longest drive.
    const PowerMeterController* meter = PowerMeter();
    // With no meter in the scene the drive counts as unassisted. With no profile there is nothing
    // to record into, and the round still completes.
    if (PlayerData* player = ActivePlayer(); player && !(meter && meter->Assisted()))
        RecordDrive(*player, _lastDistance, shownYards);
    co_await Engine::Seconds{1.0f};
    OnGolfBallComplete.Invoke();
}

void PlayerManager::Reset() {
    // A round cut short must not finish later into the next one.
    StopAllRoutines();
    // The club in play and _lastDistance are left alone, so the next round keeps the same club and
    // the last distance can still be read.
    if (GolferController* golfer = _golfer.Get()) golfer->Reset();
    if (GolfBallController* ball = _golfBall.Get()) ball->Reset();
}

// Can load the profile as a side effect despite being const. Callers must still test for null,
// since a load may provide nothing.
PlayerData* PlayerManager::ActivePlayer() const {
    // Asked of the store every time: a later load replaces the profile it holds.
    if (!PlayerLoader::Player()) PlayerLoader::Load();
    return PlayerLoader::Player();
}

// Unlike ActivePlayer, this does not trigger a load. A missing profile or upgrade gives level 0,
// which adds nothing in GolferBasePower.
int PlayerManager::BasePowerLevel() const {
    if (!PlayerLoader::Player()) return 0;
    const Upgrade* upgrade = PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::basePower);
    return upgrade ? upgrade->Level : 0;
}

// The three getters recompute on each call, so a new club or a bought upgrade level shows up
// without any cached figure to refresh.
int PlayerManager::GetGolferBasePower() const {
    return PowerFormulas::GolferBasePower(_activeClub.Power, BasePowerLevel());
}

int PlayerManager::GetGolferMaxPower() const {
    return PowerFormulas::GolferMaxPower(_activeClub.Power, _activeClub.Stages, BasePowerLevel());
}

int PlayerManager::GetGolferMaxYards() const {
    return PowerFormulas::GolferMaxYards(_activeClub.Power, _activeClub.Stages, BasePowerLevel());
}

}  // namespace Gorsefield
