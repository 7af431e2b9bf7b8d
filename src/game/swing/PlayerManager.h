#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/course/BallStoppedState.h"
#include "game/data/GolfClubData.h"
#include "game/data/PlayerData.h"

namespace Gorsefield {

class GolfBallController;
class GolferController;
class PowerMeterController;

// The gameplay side of one round: holds the club in play (the equipped club with the values of
// its level), hands every meter stop to the golfer and the ball, starts the ball stage two
// seconds after the last stop and, once the ball has stopped, records the drive and tells the
// game the round is complete. Also the golfer's base power and reach, which the meters and the
// flag layout are scaled by.
class PlayerManager : public Engine::Component {
public:
    static PlayerManager* Instance();

    // The catalogue record handed to EquipClub, not the levelled copy.
    Engine::Event<const GolfClubData&> OnClubSelected;
    // Two seconds after the last meter stop; the game moves to Ball.
    Engine::Event<> OnGolfSwingComplete;
    // One second after the ball stopped; the game moves to Results.
    Engine::Event<> OnGolfBallComplete;

    // Scene content. A ball left unset is looked up in the scene when the round controller
    // starts, so the ball's own builder needs no wiring.
    void SetGolfer(GolferController* golfer);
    void SetGolfBall(GolfBallController* ball);
    void SetPowerMeter(PowerMeterController* meter);

    // Equips the profile's club and starts the flag layout; called once by the game's start-up.
    void Init();
    // Makes a copy of `data` at its level the club in play.
    void EquipClub(const GolfClubData& data);
    // The ball starts the swing holding the base power.
    void SetInitialPower(int power);

    // The ball has settled; the round completes with its distance (the outcome is not used).
    void HandleBallStopped(BallStoppedState state);
    // Round completion for a drive of `ballDistance` internal yards that showed `shownYards`
    // (converted from the internal yards when not given): trophy distance, longest drive, and
    // a second later OnGolfBallComplete.
    void CompleteRound(float ballDistance, std::optional<float> shownYards = std::nullopt);
    // The golfer's club met the ball.
    void HandleBallHit();
    // One meter stop: (addedPower, missedPower, angle, isLastStage).
    void HandlePowerUpdated(int addedPower, int missedPower, float angle, bool isLastStage);
    // Back to the start of a round, on the game's reset.
    void Reset();

    int GetGolferBasePower() const;
    int GetGolferMaxPower() const;
    int GetGolferMaxYards() const;

    const GolfClubData& ActiveClub() const { return _activeClub; }
    // The profile in the store (loading it when none is there yet); null only when no load
    // could provide one.
    PlayerData* ActivePlayer() const;
    GolferController* Golfer() const { return _golfer.Get(); }
    GolfBallController* GolfBall() const { return _golfBall.Get(); }
    PowerMeterController* PowerMeter() const { return _powerMeter.Get(); }
    float LastDistance() const { return _lastDistance; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine GolfBallStage();
    Engine::Routine RoundCompletion(float ballDistance, float shownYards);
    int BasePowerLevel() const;

    Engine::WeakRef<GolferController> _golfer;
    Engine::WeakRef<GolfBallController> _golfBall;
    Engine::WeakRef<PowerMeterController> _powerMeter;
    Engine::WeakRef<GameManager> _gameManager;
    GolfClubData _activeClub;
    float _lastDistance = 0.0f;
};

}  // namespace Gorsefield
