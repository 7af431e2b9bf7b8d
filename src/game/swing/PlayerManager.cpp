#include "game/swing/PlayerManager.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"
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

void PlayerManager::SetGolfer(GolferController* golfer) {
    _golfer = golfer;
}

void PlayerManager::SetPowerMeter(PowerMeterController* meter) {
    _powerMeter = meter;
}

void PlayerManager::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnGameReset.Attach(this, &PlayerManager::Reset);
    if (PowerMeterController* meter = _powerMeter.Get())
        meter->OnPowerUpdated.Attach(this, &PlayerManager::HandlePowerUpdated);
    if (GolferController* golfer = _golfer.Get())
        golfer->OnBallHit.Attach(this, &PlayerManager::HandleBallHit);
    // The ball's OnBallStopped joins here (HandleBallStopped with its GetBallDistance()) once
    // the ball is part of the scene.
}

void PlayerManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnGameReset.Detach(this, &PlayerManager::Reset);
    if (PowerMeterController* meter = _powerMeter.Get())
        meter->OnPowerUpdated.Detach(this, &PlayerManager::HandlePowerUpdated);
    if (GolferController* golfer = _golfer.Get())
        golfer->OnBallHit.Detach(this, &PlayerManager::HandleBallHit);
}

void PlayerManager::Init() {
    if (const GolfClubData* club = PlayerLoader::GetEquippedClub()) {
        EquipClub(*club);
    } else {
        Engine::Log::Warning(
            "PLAYER MANAGER - no equipped club in the profile; the swing has no club");
    }
    // The flag layout starts here (FlagManager::Init) once the course is part of the scene.
}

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
    if (GolferController* golfer = _golfer.Get()) golfer->UpdateClubImage();
    OnClubSelected.Invoke(data);
    Engine::Log::Debug("PlayerManager EquipClub: " + _activeClub.Name.value_or("") + " " +
                       std::to_string(_activeClub.Level) + " " +
                       std::to_string(_activeClub.Stages));
}

void PlayerManager::SetInitialPower(int /*power*/) {
    // The ball takes its starting power here (HandlePowerUpdated(power, 0)) once it exists.
}

void PlayerManager::HandlePowerUpdated(int /*addedPower*/, int /*missedPower*/, float /*angle*/,
                                       bool isLastStage) {
    if (GolferController* golfer = _golfer.Get()) golfer->HandlePowerUpdated(isLastStage);
    // The ball adds the stage's power and angle here (HandlePowerUpdated(added, angle)).
    if (isLastStage) StartRoutine(GolfBallStage());
}

Engine::Routine PlayerManager::GolfBallStage() {
    co_await Engine::Seconds{TallowmereConstants::GOLFER_BALL_HIT_DELAY};
    Engine::Log::Debug("PLAYER MANAGER - StartGolfBallStage ");
    Engine::Log::Debug("PLAYER MANAGER - SendGolfSwingCompleteEvent ");
    OnGolfSwingComplete.Invoke();
}

void PlayerManager::HandleBallHit() {
    // The ball is launched here (Hit()) once it exists.
}

void PlayerManager::HandleBallStopped(float ballDistance) {
    StartRoutine(RoundCompletion(ballDistance));
}

Engine::Routine PlayerManager::RoundCompletion(float ballDistance) {
    _lastDistance = ballDistance;
    // The trophy counts the yards the player is shown.
    const double shown = static_cast<double>(_lastDistance) /
                         TallowmereConstants::METERS_TO_YARDS_INTERNAL *
                         TallowmereConstants::METERS_TO_YARDS_EXTRENAL;
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::TotalDistance, static_cast<int>(std::nearbyint(shown)),
                          false);
    if (PlayerData* player = ActivePlayer(); player && _lastDistance > player->LongestDrive)
        player->LongestDrive = _lastDistance;
    co_await Engine::Seconds{1.0f};
    OnGolfBallComplete.Invoke();
}

void PlayerManager::Reset() {
    // A round cut short must not finish later into the next one.
    StopAllRoutines();
    if (GolferController* golfer = _golfer.Get()) golfer->Reset();
    // The ball goes back to the tee here (Reset()) once it exists.
}

PlayerData* PlayerManager::ActivePlayer() const {
    // Asked of the store every time: a later load replaces the profile it holds.
    if (!PlayerLoader::Player()) PlayerLoader::Load();
    return PlayerLoader::Player();
}

int PlayerManager::BasePowerLevel() const {
    if (!PlayerLoader::Player()) return 0;
    const Upgrade* upgrade = PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::basePower);
    return upgrade ? upgrade->Level : 0;
}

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
