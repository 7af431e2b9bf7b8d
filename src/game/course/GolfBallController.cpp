/*
 * Flies the ball through one drive: meter stages add up power, Hit turns the sum into a launch
 * velocity, and the physics carries the body while this code spins, caps, slams or halts it.
 * Handlers attached in Start bring in input and state changes; Update does the flames and sound,
 * FixedUpdate acts on the body, both only in the Ball state. The methods share _flight, the record
 * of one drive, and _loops, the sounds playing now. Swing has to be entered before a drive,
 * because that stores the upgrades and the tee position later steps read.
 */
#include "game/course/GolfBallController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/InputManager.h"
#include "game/course/BallTrail.h"
#include "game/data/PlayerLoader.h"
#include "game/data/TrophyManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Engine::Vector2;
using Tallowmere::TallowmereConstants;

namespace {
// Used when the project's 3D gravity is missing: the launch formula divides by it.
constexpr float kFallbackGravity = 9.81f;
}  // namespace

GolfBallController* GolfBallController::Instance() {
    return Engine::Instance<GolfBallController>();
}

void GolfBallController::SetSprite(Engine::SpriteRenderer* sprite) {
    _sprite = sprite;
}
void GolfBallController::SetPluggedAnimator(Engine::Animator* animator) {
    _pluggedAnimator = animator;
}
void GolfBallController::SetFire(Engine::SpriteRenderer* fire) {
    _fire = fire;
}
void GolfBallController::SetCloseCallCheck(std::function<bool(float)> check) {
    _closeCallCheck = std::move(check);
}

void GolfBallController::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    _collider = GetComponent<Engine::CircleCollider2D>();
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        // Kinematic until Hit, so the ball rests on the tee during the swing. Zero drag lets the
        // flight keep to the arc that BallisticVelocity computes, which allows for none.
        body->SetIsKinematic(true);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    } else {
        Engine::Log::Error(
            "GOLFBALL CONTROLLER - the ball object has no Rigidbody2D; it cannot fly");
    }
}

void GolfBallController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &GolfBallController::HandleStateChanged);
    _inputManager = InputManager::Instance();
    if (InputManager* input = _inputManager.Get()) {
        input->OnClick.Attach(this, &GolfBallController::HandleClick);
        input->OnHeldDown.Attach(this, &GolfBallController::HandleTouchHeld);
        Engine::Log::Debug("GOLFBALL CONTROLLER - subscribed");
    }
    // A trail equipped in the shop shows on the ball at once.
    PlayerLoader::Instance().OnBallTrailEquipped.Attach(this, &GolfBallController::SpawnParticles);
}

// Undoes each attachment made in Start. The managers are reached through the stored references, so
// one that is already gone is skipped.
void GolfBallController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &GolfBallController::HandleStateChanged);
    if (InputManager* input = _inputManager.Get()) {
        input->OnClick.Detach(this, &GolfBallController::HandleClick);
        input->OnHeldDown.Detach(this, &GolfBallController::HandleTouchHeld);
    }
    PlayerLoader::Instance().OnBallTrailEquipped.Detach(this, &GolfBallController::SpawnParticles);
}

bool GolfBallController::InBallState() const {
    const GameManager* game = _gameManager.Get();
    return game && game->State() == GameStates::Ball;
}

void GolfBallController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    // Only the start of a swing matters here. The upgrades are copied, so slams and explosions in
    // this drive use the levels held at this moment, and the position read below becomes the tee
    // height for ManualStop's height test and the plugged marker.
    if (current != GameStates::Swing) return;
    if (PlayerLoader::Player()) {
        PlayerLoader& loader = PlayerLoader::Instance();
        if (const Upgrade* slam = loader.GetUpgradeByStat(GameUpgrades::numSlams))
            _storedSlamUpgrade = *slam;
        if (const Upgrade* explode = loader.GetUpgradeByStat(GameUpgrades::pickerExplosion))
            _storedExplodeUpgrade = *explode;
    }
    const Engine::Vector3 at = GetTransform().Position();
    _startPosition = {at.x, at.y};
    // Every round flies the trail equipped now (without a profile there is none to read).
    if (PlayerLoader::Player()) SpawnParticles();
}

void GolfBallController::HandlePowerUpdated(int addedPower, float /*angle*/) {
    // Stages accumulate: 20 and then 30 leave both fields at 50, and Hit launches with that sum.
    _flight.startingPower += addedPower;
    _flight.currentPower = _flight.startingPower;
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::TotalPower, addedPower, false);
}

bool GolfBallController::MovingForward() const {
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    return body && body->Velocity().x > 0.0f;
}

Vector2 GolfBallController::BallisticVelocity(float targetX, float gravity,
                                              const BallFlightTuning& tuning) {
    // A zero or broken gravity would divide by zero; aim as on Earth instead.
    if (!(gravity > 0.0f) || !std::isfinite(gravity)) gravity = kFallbackGravity;
    // A file may give an apex range upside down; std::clamp must not see one.
    const float apexMax = std::max(tuning.apexMin, tuning.apexMax);
    // The apex grows with the distance, within limits: a share of 0.25 and a targetX of 40 ask for
    // 10. apexMin has to be above 0, since it is what keeps t below from becoming 0 for a targetX
    // of 0.
    const float h = std::clamp(tuning.apexShare * targetX, tuning.apexMin, apexMax);
    // The upward speed that just reaches h, then the time to rise and fall back to launch height,
    // then the forward speed that covers targetX in that time. With gravity 10 and h 5, vy is 10
    // and t is 2, so a targetX of 40 gives a forward speed of 20.
    const float vy = std::sqrt(2.0f * gravity * h);
    const float t = 2.0f * vy / gravity;
    return {targetX / t, vy};
}

void GolfBallController::Hit() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const PlayerManager* player = PlayerManager::Instance();
        analytics->LogBallHit(_flight.startingPower, player ? player->ActiveClub().Power : 0);
    }
    const Vector2 at = body->Position();
    _target = {at.x + static_cast<float>(_flight.startingPower) *
                          TallowmereConstants::METERS_TO_YARDS_INTERNAL,
               at.y};
    // Hands the ball over to the physics; until now it was held still on the tee.
    body->SetIsKinematic(false);
    body->SetVelocity(
        BallisticVelocity(_target.x, Engine::Physics2D::Gravity3D().Magnitude(), _tuning));
    StartRoutine(Stall());
}

// The ball is already moving during this wait; only the bookkeeping is held back. Until ballHit is
// set HandleClick cannot slam, and until flying is set UpdateAudio leaves the loops alone.
Engine::Routine GolfBallController::Stall() {
    co_await Engine::Seconds{_tuning.hitStall};
    _flight.audio.flying = true;
    SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, true);
    _flight.ballHit = true;
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::BallsHit, 1, false);
}

void GolfBallController::Explode() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // The explosion sends the ball up again, so a slam that was going to plug no longer does.
    _flight.willPlug = false;
    // The throw scales with the speed at impact: speed 20 at level 2 gives a power of 20 times (2
    // + PICKER_DEFAULT_EXPLOSION_MOD). A ball at rest gets a power of 0.
    Boost(body->Velocity().Magnitude() * (static_cast<float>(_storedExplodeUpgrade.Level) +
                                          TallowmereConstants::PICKER_DEFAULT_EXPLOSION_MOD));
}

// Relaunches from where the ball is. The new velocity replaces the old one instead of adding to
// it, and CapVelocity may still trim it on the next physics step.
void GolfBallController::Boost(float power) {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    const Vector2 at = body->Position();
    _target = {at.x + power * TallowmereConstants::METERS_TO_YARDS_INTERNAL, at.y};
    body->SetVelocity(
        BallisticVelocity(_target.x, Engine::Physics2D::Gravity3D().Magnitude(), _tuning));
}

void GolfBallController::Slam() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    if (TrophyManager* trophies = TrophyManager::Instance())
        trophies->AddStat(TrophyStat::SlamUsed, 1, false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogSlamUsed();
    // Blocks another slam while this one is under way and keeps UpdateParticles from lighting new
    // flames, unless the ball is going to plug.
    _flight.input.slamUsed = true;
    ++_flight.input.slamsUsed;
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    const Vector2 v = body->Velocity();
    // The fall is as fast as the forward motion, up to a limit. BALL_SLAM_VELOCITY is expected to
    // be negative: were it -30, a forward speed of 12 would give -12 and one of 50 would give -30.
    const float down = -std::min(std::fabs(v.x), -TallowmereConstants::BALL_SLAM_VELOCITY);
    // Judged on the speed before the slam. Only a fast ball that has not yet touched the ground
    // will plug, and it gives up part of its forward speed; any other slam keeps v.x whole.
    if (v.Magnitude() > TallowmereConstants::BALL_PLUG_MAGNITUDE && !_flight.hitGround) {
        _flight.willPlug = true;
        body->SetVelocity({v.x * _tuning.plugSlamForwardShare, down});
    } else {
        body->SetVelocity({v.x, down});
    }
}

// A click first tries to slam. While slams remain but none can be used, because the hit has not
// registered or a slam is under way, it does nothing. Once all are used, clicks count toward
// stopping the ball.
void GolfBallController::HandleClick() {
    if (!InBallState()) return;
    const int allowed = SlamsAllowed(_storedSlamUpgrade.Level);
    if (_flight.ballHit && !_flight.input.slamUsed && _flight.input.slamsUsed < allowed) {
        Slam();
        return;
    }
    if (_flight.input.slamsUsed < allowed) return;
    ++_flight.input.clicksAfterSlams;
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    // The comparison is strict: with clicksToStop at 3 the fourth click stops the ball. Clicks
    // made too high above the tee still count, so the first one after the ball is low enough can
    // stop it.
    if (_flight.input.clicksAfterSlams > _tuning.clicksToStop && body &&
        body->Position().y <= _startPosition.y + _tuning.stopHeightOffset)
        ManualStop();
}

void GolfBallController::HandleTouchHeld() {
    ManualStop();
}

// Works once per flight, whether it comes from clicks or a hold. It only zeroes the motion and
// reports no outcome itself.
void GolfBallController::ManualStop() {
    if (_flight.input.manualStopUsed) return;
    _flight.input.manualStopUsed = true;
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void GolfBallController::Update() {
    if (!InBallState()) return;
    UpdateParticles();
    UpdateAverageVelocity();
    UpdateAudio();
    PlacePluggedMarker();
}

void GolfBallController::UpdateParticles() {
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    if (!body->IsKinematic() && !_flight.hitGround) {
        const Vector2 v = body->Velocity();
        const float speed = v.Magnitude();
        // Lighting and putting out are exact complements at BALL_PLUG_MAGNITUDE, so a steady speed
        // cannot make the flames flicker. willPlug overrides the speed both ways: the flames light
        // and stay lit however slow the ball is.
        if (_flight.flamesActive) {
            if (speed < TallowmereConstants::BALL_PLUG_MAGNITUDE && !_flight.willPlug)
                SetFireActive(false, false);
        } else if ((speed >= TallowmereConstants::BALL_PLUG_MAGNITUDE && !_flight.input.slamUsed) ||
                   _flight.willPlug) {
            SetFireActive(true, false);
        }
        // Turns the flames along the path: a velocity of (10, 10) gives 45 degrees. At zero speed
        // there is no direction, so the last angle stays.
        if (Engine::SpriteRenderer* fire = _fire.Get(); fire && speed > 0.0f) {
            fire->GetTransform().SetRotation(std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg);
        }
    } else if (_flight.flamesActive) {
        SetFireActive(false, false);
    }
}

void GolfBallController::UpdateAverageVelocity() {
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // Makes room before adding: with a history of 5, a full queue drops to 4 and returns to 5.
    // velocityHistory has to be at least 1, because the loop ends only when the size falls below
    // it.
    while (_flight.velocities.size() >= static_cast<std::size_t>(_tuning.velocityHistory))
        _flight.velocities.pop_front();
    _flight.velocities.push_back(body->Velocity());
}

void GolfBallController::UpdateAudio() {
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (_flight.audio.flying && body &&
        body->Velocity().Magnitude() < TallowmereConstants::BALL_FIRE_MIN_MAGNITUDE) {
        // Clearing flying makes this happen once, and it also stops SetFireActive from starting a
        // loop again for a ball this slow.
        _flight.audio.flying = false;
        SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, false);
        SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, false);
    }
}

void GolfBallController::PlayBallSound(SoundName sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sound);
}

void GolfBallController::SetFlightLoop(SoundName loop, bool on) {
    // One copy of each loop at most: the flames can flip off while the air is already
    // rushing, and a second copy would double it and outlive the stops.
    bool& sounding = loop == SoundName::SFX_GAME_BALL_AIR ? _loops.air : _loops.charged;
    if (sounding == on) return;
    // Recorded before the manager is looked up, so the flag changes even when no sound can be
    // played.
    sounding = on;
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    if (on)
        sounds->PlaySound(loop);
    else
        sounds->StopSound(loop);
}

void GolfBallController::PlacePluggedMarker() {
    Engine::Animator* marker = _pluggedAnimator.Get();
    if (!marker) return;
    const Engine::Vector3 at = GetTransform().Position();
    // Follows the ball sideways but stays level with the bottom of a ball on the tee: a tee height
    // of 2 and a half height of 0.5 put it at 1.5.
    marker->GetTransform().SetPosition({at.x, _startPosition.y - HalfBallHeight(), 0.0f});
}

float GolfBallController::HalfBallHeight() const {
    // The picture is drawn to the collider's size; the collider does not grow as the ball
    // turns, where the picture's box would.
    if (const Engine::CircleCollider2D* c = _collider.Get()) {
        const Engine::Vector3 s = GetTransform().LossyScale();
        // The larger axis counts, and a mirrored scale is made positive: radius 0.5 with scale (2,
        // -1) gives 1.
        return c->Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    }
    return 0.5f;
}

// The stop check comes last, after CapVelocity has brought the velocity into range.
void GolfBallController::FixedUpdate() {
    if (!InBallState()) return;
    UpdateTorque();
    CapVelocity();
    CheckBallStopped();
}

void GolfBallController::UpdateTorque() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->IsKinematic()) return;
    const float vx = body->Velocity().x;
    // The divisor is negated so that forward motion spins the ball the negative way; torqueDivisor
    // cannot be 0. With vx 10, a step of 0.02 and a divisor of 4 the torque is -0.05.
    body->AddTorque(vx * Engine::Time::FixedDeltaTime() / -_tuning.torqueDivisor);
    // Also turns the ball directly on each step, by its forward speed: vx 10 takes a rotation of
    // 90 to 80.
    body->SetRotation(body->Rotation() - vx);
}

void GolfBallController::CapVelocity() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->IsKinematic()) return;
    // Each axis is clamped by itself, so capping one changes the direction of flight as well as
    // the speed.
    const Vector2 v = body->Velocity();
    const Vector2 capped{std::clamp(v.x, TallowmereConstants::BALL_MIN_VELOCITY_X,
                                    TallowmereConstants::BALL_MAX_VELOCITY_X),
                         std::clamp(v.y, TallowmereConstants::BALL_MIN_VELOCITY_Y,
                                    TallowmereConstants::BALL_MAX_VELOCITY_Y)};
    if (capped.x != v.x || capped.y != v.y) body->SetVelocity(capped);
}

void GolfBallController::SetFireActive(bool isActive, bool runOver) {
    // Ends the fade still running, or two routines would set the alpha in turn. An id of 0 means
    // none is running.
    if (_flight.activeFireRoutine != 0) {
        StopRoutine(_flight.activeFireRoutine);
        _flight.activeFireRoutine = 0;
    }
    // Once the ball has been run over or has touched the ground, even a request to light the
    // flames puts them out, and both loops stop whatever flying says.
    if (runOver || _flight.hitGround) {
        _flight.flamesActive = false;
        _flight.activeFireRoutine = StartRoutine(FadeFire(_tuning.fireOutAtOnce, 1.0f, 0.0f));
        SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, false);
        SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, false);
        return;
    }
    if (isActive) {
        _flight.flamesActive = true;
        _flight.activeFireRoutine = StartRoutine(FadeFire(_tuning.fireIn, 0.0f, 1.0f));
    } else {
        _flight.flamesActive = false;
        _flight.activeFireRoutine = StartRoutine(FadeFire(_tuning.fireOut, 1.0f, 0.0f));
    }
    // Outside the audible part of the flight the flames change without touching the loops.
    if (!_flight.audio.flying) return;
    // The charged roar replaces the rush of air while the flames burn, and back.
    if (isActive) {
        SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, true);
        SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, false);
    } else {
        SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, false);
        SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, true);
    }
}

Engine::Routine GolfBallController::FadeFire(float duration, float fromAlpha, float toAlpha) {
    const float start = Engine::Time::Now();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Measured after the loop test, so the last pass reaches t = 1 and sets toAlpha exactly
        // before breaking. Halfway through a fade from 1 to 0 the alpha is 0.5.
        elapsed = Engine::Time::Now() - start;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        SetFireAlpha(fromAlpha + (toAlpha - fromAlpha) * t);
        if (elapsed >= duration) break;
        co_await Engine::NextFrame{};
    }
    // Marks the fade as finished, so SetFireActive does not try to stop a routine that has ended.
    _flight.activeFireRoutine = 0;
}

void GolfBallController::SetFireAlpha(float alpha) {
    if (Engine::SpriteRenderer* fire = _fire.Get()) fire->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace Gorsefield

namespace Gorsefield {

// Takes the old trail off before looking up the new one, so a player with no trail equipped ends
// up with a bare ball. Only the first child whose name contains BALL_PARTICLES is removed.
void GolfBallController::SpawnParticles() {
    Engine::Transform& ball = GetTransform();
    for (int i = 0; i < ball.ChildCount(); ++i) {
        Engine::GameObject& child = ball.GetChild(i)->GetGameObject();
        if (child.IsDestroyed()) continue;
        if (child.Name().find(TallowmereConstants::BALL_PARTICLES) != std::string::npos) {
            // Renamed first: a second call in the same frame must not find it again.
            child.SetName("RemovedTrail");
            Engine::Destroy(child);
            break;
        }
    }
    _particles = nullptr;

    const std::shared_ptr<BallTrailData> trail = PlayerLoader::GetEquippedBallTrail();
    if (!trail || !trail->ParticleEffectName) return;
    // Behind the ball, in front of the course.
    const Engine::SpriteRenderer* sprite = _sprite.Get();
    // Two steps below the ball's own sorting order: a ball at 10 puts its trail at 8. Without a
    // sprite the order is 0.
    _particles = AttachBallTrail(GetGameObject().GetRuntime(), ball, *trail->ParticleEffectName,
                                 sprite ? sprite->SortingOrder() - 2 : 0);
}

}  // namespace Gorsefield
