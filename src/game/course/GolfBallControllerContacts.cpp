// The ball's contacts, the stop test, the outcome, distances and the reset.
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/course/FlagManager.h"
#include "game/course/GameLayers.h"
#include "game/course/GolfBallController.h"
#include "game/course/ShadowController.h"
#include "game/data/TrophyManager.h"

namespace Gorsefield {

using Engine::Vector2;
using Tallowmere::TallowmereConstants;

namespace {

void AddStat(TrophyStat stat) {
    if (TrophyManager* trophies = TrophyManager::Instance()) trophies->AddStat(stat, 1, false);
}

int LayerOf(const char* name, int fallback) {
    const int layer = Engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

void SetObstacleCollisions(bool on) {
    Engine::Physics2D::IgnoreLayerCollision(
        LayerOf(TallowmereConstants::LAYER_GAMEPLAY, GameLayers::Gameplay),
        LayerOf(TallowmereConstants::LAYER_OBSTACLES, GameLayers::Obstacles), !on);
}

}  // namespace

void GolfBallController::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!InBallState() || _ballStopped) return;
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Tag() == TallowmereConstants::TAG_FLAG) {
        PlayBallSound(SoundName::SFX_GAME_BALL_IN_HOLE);
        _holed = true;
        OnFlagTriggered.Invoke(true, object.GetInstanceID());
        Engine::Log::Debug("HOLED IT " +
                           (_flagData ? std::to_string(_flagData->Reward) + " coins" : "none"));
        OnBallHoled.Invoke(_flagData);
    } else if (object.Tag() == TallowmereConstants::TAG_BOUNCE_WOW) {
        _bounceOutWow = true;
    }
}

void GolfBallController::OnTriggerExit2D(Engine::Collider2D& other) {
    // A stopped or plugged ball is frozen (kinematic), and the physics drops a frozen body's
    // touches with the static course: that is no way out of a hole.
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!InBallState() || _ballStopped || (body && body->IsKinematic())) return;
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Tag() != TallowmereConstants::TAG_FLAG) return;
    _willPlug = false;
    _holed = false;
    _holedRainbow = false;
    OnFlagTriggered.Invoke(false, object.GetInstanceID());
    _bounceOut = true;
    OnBallHoled.Invoke(_flagData);
}

void GolfBallController::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!InBallState() || !_ballHit || _ballStopped || !collision.gameObject) return;
    const Engine::GameObject& other = *collision.gameObject;
    const std::string& tag = other.Tag();
    if (tag == TallowmereConstants::TAG_GROUND && !_holed) {
        _hitGround = true;
        PlayBallSound(SoundName::SFX_GAME_BALL_LANDING);
        if (!_slamUsed) SetGroundDrag();
        if (_slamUsed && _willPlug)
            PlugBall();
        else
            AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_OBSTACLE) {
        _hitGround = false;
        _trickShot = true;
        AddStat(TrophyStat::PickerHits);
        if (_slamUsed)
            OnPickerExplode.Invoke(other.GetInstanceID());
        else
            AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_PICKER) {
        _hitGround = false;
        _trickShot = true;
        AddStat(TrophyStat::PickerHits);
        OnPickerHit.Invoke(other.GetInstanceID());
        _willPlug = false;
        AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_FLAG) {
        PlayBallSound(SoundName::SFX_GAME_BALL_HIT_CUP);
        _willPlug = false;
        AdjustVelocityOnCollision();
    } else if (other.Layer() ==
               LayerOf(TallowmereConstants::LAYER_KILL_FLOOR, GameLayers::KillFloor)) {
        StopBall();
    }
    if (_slamUsed && !_willPlug) _slamUsed = false;
}

void GolfBallController::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (!InBallState() || !_ballHit || _ballStopped || !collision.gameObject) return;
    const std::string& tag = collision.gameObject->Tag();
    if (tag == TallowmereConstants::TAG_GROUND) {
        if (!_holed) LieOnGround();
        return;
    }
    // The picker's scoop is as much the cart as its body: a cart pushing the ball ahead of
    // its picker holds it just as one carrying it on its roof does.
    if (tag != TallowmereConstants::TAG_OBSTACLE && tag != TallowmereConstants::TAG_PICKER) return;
    const bool wasStuck = _pickerStuckTime > _pickerStuckMax;
    _pickerStuckTime += Engine::Time::FixedDeltaTime();
    // Resting on a moving cart could hold the ball forever; let it fall through instead.
    if (!wasStuck && _pickerStuckTime > _pickerStuckMax) SetObstacleCollisions(false);
}

// A ball lying on the turf touches it without landing again: after a cart pushed it there, or
// a slam while it rolled, it must not wait for a landing that never comes, nor roll on with the
// slam's missing drag for ever.
void GolfBallController::LieOnGround() {
    _hitGround = true;
    if (_slamUsed && !_willPlug) _slamUsed = false;
    if (!_slamUsed) SetGroundDrag();
}

void GolfBallController::SetGroundDrag() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->Drag() == _dragAfterGround) return;
    body->SetDrag(_dragAfterGround);
    body->SetAngularDrag(_dragAfterGround);
}

void GolfBallController::AdjustVelocityOnCollision() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->IsKinematic()) return;
    const Vector2 v = body->Velocity();
    body->SetVelocity({v.x, _slamUsed ? v.y * 0.5f : v.y / 1.25f});
}

void GolfBallController::PlugBall() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    body->SetVelocity({0.0f, 0.0f});
    body->SetIsKinematic(true);
    body->SetFreezeRotation(true);
    PlayBallSound(SoundName::SFX_GAME_BALL_PLUGGED);
    _bounceOut = false;
    _trickShot = false;
    _bounceOutWow = false;
    _willPlug = true;
    body->SetPosition({body->Position().x, _startPosition.y - HalfBallHeight()});
    if (Engine::Animator* marker = _pluggedAnimator.Get()) {
        marker->GetTransform().SetRotation(0.0f);
        marker->Play("Plugged");
    }
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(false);
    SetFireActive(false, true);
}

Vector2 GolfBallController::AverageVelocity() {
    _velocitiesClone.assign(_velocities.begin(), _velocities.end());
    if (_velocitiesClone.empty()) return {};
    Vector2 sum{};
    for (const Vector2& v : _velocitiesClone)
        sum = sum + v;
    const float n = static_cast<float>(_velocitiesClone.size());
    return {sum.x / n, sum.y / n};
}

void GolfBallController::CheckBallStopped() {
    if (!_ballHit || _ballStopped) return;
    _flightTime += Engine::Time::FixedDeltaTime();
    if (_flightTime > _maxFlightTime) {
        // Whatever holds the ball in play, a drive is never longer than this.
        Engine::Log::Warning("GOLFBALL CONTROLLER - still moving after " +
                             std::to_string(static_cast<int>(_maxFlightTime)) +
                             " s of flight: stopped where it lies");
        StopBall();
        return;
    }
    if (!(_hitGround || _holed)) return;
    // An empty history has no average yet: a ball never seen moving is not yet settled.
    if (_velocities.empty()) return;
    const Vector2 mean = AverageVelocity();
    if (std::fabs(mean.x) >= TallowmereConstants::BALL_STOP_VELOCITIY ||
        std::fabs(mean.y) >= TallowmereConstants::BALL_STOP_VELOCITIY)
        return;
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->Position().y > _startPosition.y + _stopHeightOffset) return;
    StopBall();
}

void GolfBallController::StopBall() {
    if (_ballStopped) return;
    _ballStopped = true;
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetIsKinematic(true);
    }
    StartRoutine(HandleBallStopped());
}

Engine::Routine GolfBallController::HandleBallStopped() {
    co_await Engine::Seconds{0.5f};
    SendBallStoppedEvent();
}

void GolfBallController::SendBallStoppedEvent() {
    const BallStoppedState state = GetBallState();
    _lastOutcome = state;
    PlayBallSound(_holed                               ? SoundName::SFX_MENU_RESULT_CLAPS_HIGH
                  : state == BallStoppedState::plugged ? SoundName::SFX_MENU_RESULT_CLAPS_MED
                                                       : SoundName::SFX_MENU_RESULT_CLAPS_LOW);
    Engine::Log::Debug(std::string("GOLFBALL CONTROLLER - stopped: ") + ToString(state) + " at " +
                       std::to_string(GetBallDistance()) + " yards");
    OnBallStopped.Invoke(state);
}

bool GolfBallController::CloseCall() const {
    if (_closeCallCheck) return _closeCallCheck(GetBallDistance());
    const FlagManager* flags = FlagManager::Instance();
    return flags && flags->CheckCloseCall(GetBallDistance());
}

BallStoppedState GolfBallController::GetBallState() {
    BallStoppedState state = BallStoppedState::normal;
    if (_holed) {
        if (_bounceOut && _bounceOutWow) {
            state = BallStoppedState::bounceOutHoled;
            AddStat(TrophyStat::BounceOutHoled);
        } else if (!_hitGround && _slamsUsed >= 1 && !_trickShot) {
            state = BallStoppedState::slamDunked;
            AddStat(TrophyStat::SlamDunk);
        } else if (_trickShot) {
            state = BallStoppedState::trickShot;
            AddStat(TrophyStat::TrickShot);
        } else if (_hitGround) {
            state = BallStoppedState::holed;
        } else {
            state = BallStoppedState::dunked;
            AddStat(TrophyStat::Swish);
        }
        AddStat(TrophyStat::HoleInOne);
        if (_holedRainbow) AddStat(TrophyStat::RainbowFlag);
        return state;
    }
    const bool closeCall = CloseCall();
    if (_bounceOut) {
        AddStat(TrophyStat::BounceOut);
        if (closeCall) AddStat(TrophyStat::CloseCall);
        return BallStoppedState::bounceOut;
    }
    if (closeCall && !_willPlug) {
        AddStat(TrophyStat::CloseCall);
        return BallStoppedState::closeCall;
    }
    if (_slamUsed && _willPlug) {
        AddStat(TrophyStat::Plugged);
        return BallStoppedState::plugged;
    }
    return BallStoppedState::normal;
}

void GolfBallController::SetShadow(ShadowController* shadow) {
    _shadow = shadow;
}

void GolfBallController::SetFlagData(std::optional<FlagRewardData> data, bool usingRainbow) {
    _flagData = std::move(data);
    _holedRainbow = _flagData.has_value() && usingRainbow;
}

float GolfBallController::ToYards(float units, float factor) {
    const float product = units * factor;
    return static_cast<float>(std::nearbyint(static_cast<double>(product) * 10.0) / 10.0);
}

float GolfBallController::GetBallDistance() const {
    const float x = GetTransform().Position().x;
    return ToYards(x - _startPosition.x, TallowmereConstants::METERS_TO_YARDS_INTERNAL);
}

float GolfBallController::GetBallYardsExternal() const {
    const float x = GetTransform().Position().x;
    return ToYards(x - _startPosition.x, TallowmereConstants::METERS_TO_YARDS_EXTRENAL);
}

void GolfBallController::Reset() {
    GetTransform().SetPosition({_startPosition.x, _startPosition.y, 0.0f});
    GetTransform().SetRotation(0.0f);
    _flamesActive = false;
    SetFireAlpha(0.0f);
    _velocities.clear();
    _velocitiesClone.clear();
    _slamUsed = false;
    _ballStopped = false;
    _ballAudioPlaying = false;
    SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, false);
    SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, false);
    _slamsUsed = 0;
    _manualStopUsed = false;
    _screenshotTaken = false;
    _ballHit = false;
    _hitGround = false;
    _willPlug = false;
    _holed = false;
    _bounceOut = false;
    _bounceOutWow = false;
    _trickShot = false;
    _holedRainbow = false;
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(true);
    if (Engine::Animator* marker = _pluggedAnimator.Get()) marker->Play("Idle");
    _flagData.reset();
    _pickerStuckTime = 0.0f;
    _flightTime = 0.0f;
    _numClicksAfterSlamsUsed = 0;
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        body->SetPosition(_startPosition);
        body->SetRotation(0.0f);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetIsKinematic(true);
        body->SetFreezeRotation(false);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
    _currentPower = 0;
    _startingPower = 0;
    _lastOutcome.reset();
    SetObstacleCollisions(true);
    if (ShadowController* shadow = _shadow.Get()) shadow->Reset();
    StopAllRoutines();
    _activeFireRoutine = 0;
}

}  // namespace Gorsefield
