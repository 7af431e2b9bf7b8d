#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/audio/SoundName.h"
#include "game/core/GameManager.h"
#include "game/course/BallStoppedState.h"
#include "game/course/BallTuning.h"
#include "game/data/FlagRewardData.h"
#include "game/data/Upgrade.h"

namespace Engine {
class Animator;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Gorsefield {

class InputManager;
class ShadowController;

// The golf ball. During the swing it adds up the power of each meter stop; the golfer's strike
// launches it on one ballistic velocity, and from then on the physics flies it while this adds
// spin, velocity caps, the player's slams and stop, and the flames of a fast ball. It judges
// what it touches, decides when it has settled and how the drive ended, and goes back to the
// tee on a reset.
class GolfBallController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static GolfBallController* Instance();

    // (holed, id of the hole trigger's object): entering or leaving a hole.
    Engine::Event<bool, int> OnFlagTriggered;
    Engine::Event<int> OnPickerHit;      // id of the struck picker front
    Engine::Event<int> OnPickerExplode;  // id of the cart or picker a slam hit
    Engine::Event<BallStoppedState> OnBallStopped;
    // The hole holding the ball changed; empty once it has left.
    Engine::Event<std::optional<FlagRewardData>> OnBallHoled;

    // Scene content.
    void SetSprite(Engine::SpriteRenderer* sprite);
    void SetPluggedAnimator(Engine::Animator* animator);
    void SetFire(Engine::SpriteRenderer* fire);
    void SetShadow(ShadowController* shadow);
    // How drives fly (content/tuning/ball.json's "flight").
    void SetFlightTuning(const BallFlightTuning& tuning) { _tuning = tuning; }
    // Replaces the course's close-call test (a flag of the flag manager within ten yards of
    // the distance); an empty one goes back to it.
    void SetCloseCallCheck(std::function<bool(float internalYards)> check);

    // One meter stage's power (and the base power, with angle 0, when the meter is set up).
    void HandlePowerUpdated(int addedPower, float angle);
    // The golfer's club met the ball: launch.
    void Hit();
    // An exploding picker throws the ball on.
    void Explode();
    void HandleClick();
    void HandleTouchHeld();
    void HandleStateChanged(GameStates current, GameStates previous);
    // The flag piece holding the ball tells its reward; empty when the ball leaves.
    void SetFlagData(std::optional<FlagRewardData> data, bool usingRainbow);
    // Ends the flight where the ball is; the outcome follows half a second later.
    void StopBall();
    // Back on the tee as at the start of a round.
    void Reset();
    // Replaces the trail on the ball with the equipped one.
    void SpawnParticles();

    int CurrentPower() const { return _flight.currentPower; }
    bool MovingForward() const;
    // Yards from the tee, in the game's internal scale and in the scale the player is shown.
    float GetBallDistance() const;
    float GetBallYardsExternal() const;

    // The launch velocity that aims at world x `targetX` under 3D gravity `gravity`, with the
    // apex `tuning` gives.
    static Engine::Vector2 BallisticVelocity(float targetX, float gravity,
                                             const BallFlightTuning& tuning = {});
    // `units` × `factor` in single precision, rounded half to even to one decimal.
    static float ToYards(float units, float factor);
    static int SlamsAllowed(int slamUpgradeLevel) { return slamUpgradeLevel + 1; }

    // What the flight has done so far (for the HUD, the harness and tests).
    bool BallHit() const { return _flight.ballHit; }
    bool BallStopped() const { return _flight.ballStopped; }
    bool HitGround() const { return _flight.hitGround; }
    bool WillPlug() const { return _flight.willPlug; }
    bool SlamInProgress() const { return _flight.input.slamUsed; }
    bool Holed() const { return _flight.holed; }
    bool FlamesActive() const { return _flight.flamesActive; }
    bool ManualStopUsed() const { return _flight.input.manualStopUsed; }
    int SlamsUsed() const { return _flight.input.slamsUsed; }
    std::size_t VelocityHistorySize() const { return _flight.velocities.size(); }
    Engine::Vector2 StartPosition() const { return _startPosition; }
    Engine::Vector2 Target() const { return _target; }
    Engine::Rigidbody2D* Body() const { return _rigidbody.Get(); }
    // The outcome last reported, empty until a flight has ended.
    std::optional<BallStoppedState> LastOutcome() const { return _flight.lastOutcome; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    bool InBallState() const;
    void Boost(float power);
    void Slam();
    void ManualStop();
    Engine::Routine Stall();

    void UpdateParticles();
    void UpdateAverageVelocity();
    void UpdateAudio();
    static void PlayBallSound(SoundName sound);
    void SetFlightLoop(SoundName loop, bool on);
    void PlacePluggedMarker();
    void UpdateTorque();
    void CapVelocity();

    void SetFireActive(bool isActive, bool runOver);
    Engine::Routine FadeFire(float duration, float fromAlpha, float toAlpha);
    void SetFireAlpha(float alpha);

    void LieOnGround();
    void SetGroundDrag();
    void AdjustVelocityOnCollision();
    void PlugBall();
    void CheckBallStopped();
    Engine::Vector2 AverageVelocity();
    Engine::Routine HandleBallStopped();
    // The replay's thumbnail, once a flight.
    void TakeScreenshot();
    void SendBallStoppedEvent();
    BallStoppedState GetBallState();
    bool CloseCall() const;
    float HalfBallHeight() const;

    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    Engine::WeakRef<Engine::Animator> _pluggedAnimator;
    Engine::WeakRef<Engine::SpriteRenderer> _fire;
    Engine::WeakRef<ShadowController> _shadow;
    Engine::WeakRef<Engine::ParticleSystem> _particles;
    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody;
    Engine::WeakRef<Engine::CircleCollider2D> _collider;
    Engine::WeakRef<GameManager> _gameManager;
    Engine::WeakRef<InputManager> _inputManager;
    std::function<bool(float)> _closeCallCheck;
    BallFlightTuning _tuning;
    // The flight loops playing now. Not part of a flight: Reset stops them through
    // SetFlightLoop, which must still know they play.
    struct Loops {
        bool air = false;
        bool charged = false;
    };
    Loops _loops;
    Upgrade _storedSlamUpgrade;
    Upgrade _storedExplodeUpgrade;
    // Everything one drive changes, from the swing to the stop: Reset() puts it all back at
    // once, so a field added here cannot be forgotten there.
    // The player's part in a drive: the slams, and the taps and the hold that stop the ball.
    struct FlightInput {
        int slamsUsed = 0;
        bool slamUsed = false;  // a slam under way: over at the next bounce unless it plugs
        int clicksAfterSlams = 0;
        bool manualStopUsed = false;
    };
    // What the drive sounds: the air and landings once the hit counts, until the ball rests.
    struct FlightAudio {
        bool flying = false;
    };
    struct FlightState {
        std::deque<Engine::Vector2> velocities;
        std::vector<Engine::Vector2> velocitiesClone;
        Engine::RoutineId activeFireRoutine = 0;
        int startingPower = 0;
        int currentPower = 0;
        float pickerStuckTime = 0.0f;
        float flightTime = 0.0f;  // physics time since the ball was hit
        FlightInput input;
        FlightAudio audio;
        bool flamesActive = false;
        bool screenshotTaken = false;
        bool ballHit = false;
        bool hitGround = false;
        bool willPlug = false;
        bool holed = false;
        bool bounceOut = false;
        bool bounceOutWow = false;
        bool trickShot = false;
        bool holedRainbow = false;
        std::optional<FlagRewardData> flagData;
        bool ballStopped = false;
        std::optional<BallStoppedState> lastOutcome;
    };
    FlightState _flight;
    Engine::Vector2 _target{};
    Engine::Vector2 _startPosition{};
};

}  // namespace Gorsefield
