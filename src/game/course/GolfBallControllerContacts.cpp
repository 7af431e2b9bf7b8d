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
#include "game/services/AnalyticsManager.h"
#include "game/services/EveryplayManager.h"

namespace Gorsefield {

using Engine::Vector2;
using Tallowmere::TallowmereConstants;

namespace {

// Counts one event toward a trophy; with no trophy manager in the scene the event is dropped.
void AddStat(TrophyStat stat) {
    if (TrophyManager* trophies = TrophyManager::Instance()) trophies->AddStat(stat, 1, false);
}

// A negative index means the layer name is unknown, so the fixed fallback is used. Index 0 is a
// valid layer, hence >= rather than >.
int LayerOf(const char* name, int fallback) {
    const int layer = Engine::LayerMask::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// The engine call takes an ignore flag, so `on` is inverted. It acts on the whole pair of layers,
// not on this ball alone, so a switch-off outlasts the flight until Reset turns it back on.
void SetObstacleCollisions(bool on) {
    Engine::Physics2D::IgnoreLayerCollision(
        LayerOf(TallowmereConstants::LAYER_GAMEPLAY, GameLayers::Gameplay),
        LayerOf(TallowmereConstants::LAYER_OBSTACLES, GameLayers::Obstacles), !on);
}

}  // namespace

// Entering the flag's trigger only marks the ball as holed. The flight goes on until
// CheckBallStopped finds it at rest, and OnTriggerExit2D can still take the mark away.
void GolfBallController::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!InBallState() || _flight.ballStopped) return;
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Tag() == TallowmereConstants::TAG_FLAG) {
        PlayBallSound(SoundName::SFX_GAME_BALL_IN_HOLE);
        _flight.holed = true;
        OnFlagTriggered.Invoke(true, object.GetInstanceID());
        Engine::Log::Debug("HOLED IT " + (_flight.flagData
                                              ? std::to_string(_flight.flagData->Reward) + " coins"
                                              : "none"));
        OnBallHoled.Invoke(_flight.flagData);
    } else if (object.Tag() == TallowmereConstants::TAG_BOUNCE_WOW) {
        // Has no effect by itself: GetBallState reads it together with bounceOut, once the ball is
        // holed.
        _flight.bounceOutWow = true;
    }
}

void GolfBallController::OnTriggerExit2D(Engine::Collider2D& other) {
    // A stopped or plugged ball is frozen (kinematic), and the physics drops a frozen body's
    // touches with the static course: that is no way out of a hole.
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!InBallState() || _flight.ballStopped || (body && body->IsKinematic())) return;
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Tag() != TallowmereConstants::TAG_FLAG) return;
    // Leaving the hole cancels everything the entry promised, the plug included, so a later
    // landing bounces instead of sticking.
    _flight.willPlug = false;
    _flight.holed = false;
    _flight.holedRainbow = false;
    OnFlagTriggered.Invoke(false, object.GetInstanceID());
    // Stays set if the ball drops back in. With bounceOutWow it then turns a plain holed result
    // into bounceOutHoled.
    _flight.bounceOut = true;
    OnBallHoled.Invoke(_flight.flagData);
}

// Picks the reaction by tag, and by layer for the kill floor. Contacts before the hit or after the
// stop are ignored, so a ball waiting on the tee does not count as landed.
void GolfBallController::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!InBallState() || !_flight.ballHit || _flight.ballStopped || !collision.gameObject) return;
    const Engine::GameObject& other = *collision.gameObject;
    const std::string& tag = other.Tag();
    // A holed ball touching ground does not set hitGround: a drop straight into the hole must
    // still read as a dunk in GetBallState, not as a ball that landed first.
    if (tag == TallowmereConstants::TAG_GROUND && !_flight.holed) {
        _flight.hitGround = true;
        PlayBallSound(SoundName::SFX_GAME_BALL_LANDING);
        // A slam keeps its missing drag through the landing; LieOnGround adds the drag once the
        // slam is over.
        if (!_flight.input.slamUsed) SetGroundDrag();
        if (_flight.input.slamUsed && _flight.willPlug)
            PlugBall();
        else
            AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_OBSTACLE) {
        TakeScreenshot();
        // The ball counts as airborne again. Without this, CheckBallStopped could end the flight
        // on the strength of an earlier landing.
        _flight.hitGround = false;
        _flight.trickShot = true;
        AddStat(TrophyStat::PickerHits);
        // A slam blows the cart up and keeps the velocity physics left it with. willPlug is not
        // touched here, so a slam that was due to plug can still do so on the ground.
        if (_flight.input.slamUsed) {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->LogPickerHit(true);
            OnPickerExplode.Invoke(other.GetInstanceID());
        } else
            AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_PICKER) {
        TakeScreenshot();
        _flight.hitGround = false;
        _flight.trickShot = true;
        AddStat(TrophyStat::PickerHits);
        OnPickerHit.Invoke(other.GetInstanceID());
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogPickerHit(false);
        // The plug is off, but slamUsed still holds for the next call, so this one bounce uses the
        // slam's share.
        _flight.willPlug = false;
        AdjustVelocityOnCollision();
    } else if (tag == TallowmereConstants::TAG_FLAG) {
        TakeScreenshot();
        PlayBallSound(SoundName::SFX_GAME_BALL_HIT_CUP);
        // Hitting the cup's solid part is not holing; that is left to the flag's trigger. The
        // knock only cancels the plug and damps the bounce.
        _flight.willPlug = false;
        AdjustVelocityOnCollision();
    } else if (other.Layer() ==
               LayerOf(TallowmereConstants::LAYER_KILL_FLOOR, GameLayers::KillFloor)) {
        // The kill floor ends the flight at once, with no wait for the average speed to fall.
        StopBall();
    }
    // Must come last, since the branches above and AdjustVelocityOnCollision read slamUsed. It
    // survives only for a ball that will plug, which GetBallState needs to report plugged.
    if (_flight.input.slamUsed && !_flight.willPlug) _flight.input.slamUsed = false;
}

void GolfBallController::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (!InBallState() || !_flight.ballHit || _flight.ballStopped || !collision.gameObject) return;
    const std::string& tag = collision.gameObject->Tag();
    if (tag == TallowmereConstants::TAG_GROUND) {
        if (!_flight.holed) LieOnGround();
        return;
    }
    // The picker's scoop is as much the cart as its body: a cart pushing the ball ahead of
    // its picker holds it just as one carrying it on its roof does.
    if (tag != TallowmereConstants::TAG_OBSTACLE && tag != TallowmereConstants::TAG_PICKER) return;
    // Taken before the time is added, so the switch happens once, on the step that crosses the
    // limit. With a limit of 0.05 s and steps of 0.02 s, the third step reaches 0.06 and switches;
    // the fourth finds wasStuck already true.
    const bool wasStuck = _flight.pickerStuckTime > _tuning.pickerStuckMax;
    _flight.pickerStuckTime += Engine::Time::FixedDeltaTime();
    // Resting on a moving cart could hold the ball forever; let it fall through instead.
    if (!wasStuck && _flight.pickerStuckTime > _tuning.pickerStuckMax) SetObstacleCollisions(false);
}

// A ball lying on the turf touches it without landing again: after a cart pushed it there, or
// a slam while it rolled, it must not wait for a landing that never comes, nor roll on with the
// slam's missing drag for ever.
void GolfBallController::LieOnGround() {
    // Lets CheckBallStopped consider the ball again after a cart contact had cleared the flag.
    _flight.hitGround = true;
    // The slam is ended before the drag test below, so the drag returns in this same step.
    if (_flight.input.slamUsed && !_flight.willPlug) _flight.input.slamUsed = false;
    if (!_flight.input.slamUsed) SetGroundDrag();
}

void GolfBallController::SetGroundDrag() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    // LieOnGround comes here on every contact step, so a body that already has the drag is left
    // alone. Only the linear drag is compared, which is why both are set together.
    if (!body || body->Drag() == _tuning.dragAfterGround) return;
    body->SetDrag(_tuning.dragAfterGround);
    body->SetAngularDrag(_tuning.dragAfterGround);
}

// Damps the vertical speed and leaves the roll alone. A slam multiplies by its share, a normal hit
// divides: with a divisor of 1.5 a rise of 6 becomes 4, with a slam share of 0.25 it becomes 1.5.
// A frozen ball is skipped.
void GolfBallController::AdjustVelocityOnCollision() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body || body->IsKinematic()) return;
    const Vector2 v = body->Velocity();
    body->SetVelocity({v.x, _flight.input.slamUsed ? v.y * _tuning.slamBounceRiseShare
                                                   : v.y / _tuning.bounceRiseDivisor});
}

// Freezes the ball in the turf and swaps its sprite for the plugged marker. It does not end the
// flight: the caller has set hitGround, and CheckBallStopped calls StopBall once the average speed
// has dropped.
void GolfBallController::PlugBall() {
    Engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // Zeroed before the body turns kinematic, because a kinematic body keeps moving at whatever
    // velocity it has.
    body->SetVelocity({0.0f, 0.0f});
    body->SetIsKinematic(true);
    body->SetFreezeRotation(true);
    PlayBallSound(SoundName::SFX_GAME_BALL_PLUGGED);
    // GetBallState tests bounceOut before plugged, so one left from earlier in the flight would
    // hide the plug.
    _flight.bounceOut = false;
    _flight.trickShot = false;
    _flight.bounceOutWow = false;
    _flight.willPlug = true;
    // Sets the centre half a ball below the start height, whatever depth the contact happened at.
    body->SetPosition({body->Position().x, _startPosition.y - HalfBallHeight()});
    if (Engine::Animator* marker = _pluggedAnimator.Get()) {
        // The ball may land at any angle, but the marker has to stand upright.
        marker->GetTransform().SetRotation(0.0f);
        marker->Play("Plugged");
    }
    // Reset shows the sprite again.
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(false);
    SetFireActive(false, true);
}

// Averages the recent velocities per axis, working on a copy kept in _flight. Opposite values
// cancel: {4, 2} and {2, -2} give {3, 0}. An empty history gives zero, which looks like rest, so
// callers must rule it out first.
Vector2 GolfBallController::AverageVelocity() {
    _flight.velocitiesClone.assign(_flight.velocities.begin(), _flight.velocities.end());
    if (_flight.velocitiesClone.empty()) return {};
    Vector2 sum{};
    for (const Vector2& v : _flight.velocitiesClone)
        sum = sum + v;
    const float n = static_cast<float>(_flight.velocitiesClone.size());
    return {sum.x / n, sum.y / n};
}

// Meant for the physics step, since it adds the fixed time step. A ball has stopped when it has
// landed or is holed, its average speed is low on both axes, and it lies near the start height.
void GolfBallController::CheckBallStopped() {
    if (!_flight.ballHit || _flight.ballStopped) return;
    _flight.flightTime += Engine::Time::FixedDeltaTime();
    if (_flight.flightTime > _tuning.maxFlightTime) {
        // Whatever holds the ball in play, a drive is never longer than this.
        Engine::Log::Warning("GOLFBALL CONTROLLER - still moving after " +
                             std::to_string(static_cast<int>(_tuning.maxFlightTime)) +
                             " s of flight: stopped where it lies");
        // Comes before the landing test, so a ball held in the air by something is ended too.
        StopBall();
        return;
    }
    // Keeps a slow moment in mid-air, such as the top of the arc, from passing as a stop.
    if (!(_flight.hitGround || _flight.holed)) return;
    // An empty history has no average yet: a ball never seen moving is not yet settled.
    if (_flight.velocities.empty()) return;
    const Vector2 mean = AverageVelocity();
    if (std::fabs(mean.x) >= TallowmereConstants::BALL_STOP_VELOCITIY ||
        std::fabs(mean.y) >= TallowmereConstants::BALL_STOP_VELOCITIY)
        return;
    const Engine::Rigidbody2D* body = _rigidbody.Get();
    // A slow ball high above the start level is resting on something, not on the turf, and stays
    // in play.
    if (!body || body->Position().y > _startPosition.y + _tuning.stopHeightOffset) return;
    StopBall();
}

// Several paths can end a flight, but only the first call counts. The flag goes up before anything
// else, so later contacts and checks drop out.
void GolfBallController::StopBall() {
    if (_flight.ballStopped) return;
    _flight.ballStopped = true;
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetIsKinematic(true);
    }
    // The result is announced after a delay; Reset cancels the routine if it is still waiting.
    StartRoutine(HandleBallStopped());
}

Engine::Routine GolfBallController::HandleBallStopped() {
    // Taken at the moment of the stop, not after the delay. It does nothing if a hit earlier in
    // the flight already took the picture.
    TakeScreenshot();
    co_await Engine::Seconds{_tuning.stoppedAnnounceDelay};
    SendBallStoppedEvent();
}

void GolfBallController::TakeScreenshot() {
    EveryplayManager* replays = EveryplayManager::Instance();
    // One picture per flight; clearing _flight in Reset allows the next.
    if (!replays || !replays->EveryplayEnabled() || _flight.screenshotTaken) return;
    _flight.screenshotTaken = true;
    replays->TakeScreenshot();
}

void GolfBallController::SendBallStoppedEvent() {
    // GetBallState adds trophy counts as it decides, so it is called once here and the result
    // reused for the sound, the log, the analytics and the event.
    const BallStoppedState state = GetBallState();
    _flight.lastOutcome = state;
    // Tests the holed flag rather than the state, because five different states are holed results.
    PlayBallSound(_flight.holed                        ? SoundName::SFX_MENU_RESULT_CLAPS_HIGH
                  : state == BallStoppedState::plugged ? SoundName::SFX_MENU_RESULT_CLAPS_MED
                                                       : SoundName::SFX_MENU_RESULT_CLAPS_LOW);
    Engine::Log::Debug(std::string("GOLFBALL CONTROLLER - stopped: ") + ToString(state) + " at " +
                       std::to_string(GetBallDistance()) + " yards");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogBallResult(GetBallDistance(), ToString(state), _flight.holed,
                                 _flight.holedRainbow,
                                 _flight.flagData ? _flight.flagData->Reward : 0);
    OnBallStopped.Invoke(state);
}

bool GolfBallController::CloseCall() const {
    // A check that has been set replaces the flag manager's; with neither, nothing is a close
    // call.
    if (_closeCallCheck) return _closeCallCheck(GetBallDistance());
    const FlagManager* flags = FlagManager::Instance();
    return flags && flags->CheckCloseCall(GetBallDistance());
}

// Names the result and counts its trophies, so a second call for the same flight would count
// twice. The order of the tests decides which name wins when several fit.
BallStoppedState GolfBallController::GetBallState() {
    BallStoppedState state = BallStoppedState::normal;
    if (_flight.holed) {
        if (_flight.bounceOut && _flight.bounceOutWow) {
            state = BallStoppedState::bounceOutHoled;
            AddStat(TrophyStat::BounceOutHoled);
        } else if (!_flight.hitGround && _flight.input.slamsUsed >= 1 && !_flight.trickShot) {
            // Reads the count slamsUsed, not slamUsed, because a contact may have cleared the
            // latter. A slam that then hit a cart fails here and becomes a trick shot below.
            state = BallStoppedState::slamDunked;
            AddStat(TrophyStat::SlamDunk);
        } else if (_flight.trickShot) {
            state = BallStoppedState::trickShot;
            AddStat(TrophyStat::TrickShot);
        } else if (_flight.hitGround) {
            // Touched the ground first and rolled or bounced in; with no landing at all the result
            // is a dunk.
            state = BallStoppedState::holed;
        } else {
            state = BallStoppedState::dunked;
            AddStat(TrophyStat::Swish);
        }
        // Counted on top of the specific trophy above, for every holed result.
        AddStat(TrophyStat::HoleInOne);
        if (_flight.holedRainbow) AddStat(TrophyStat::RainbowFlag);
        return state;
    }
    // Worked out before the bounce-out test, since a ball that left the hole can count as a close
    // call too.
    const bool closeCall = CloseCall();
    if (_flight.bounceOut) {
        AddStat(TrophyStat::BounceOut);
        if (closeCall) AddStat(TrophyStat::CloseCall);
        return BallStoppedState::bounceOut;
    }
    // A ball plugged near the flag skips this and is reported as plugged.
    if (closeCall && !_flight.willPlug) {
        AddStat(TrophyStat::CloseCall);
        return BallStoppedState::closeCall;
    }
    if (_flight.input.slamUsed && _flight.willPlug) {
        AddStat(TrophyStat::Plugged);
        return BallStoppedState::plugged;
    }
    return BallStoppedState::normal;
}

void GolfBallController::SetShadow(ShadowController* shadow) {
    _shadow = shadow;
}

void GolfBallController::SetFlagData(std::optional<FlagRewardData> data, bool usingRainbow) {
    _flight.flagData = std::move(data);
    // Tests the stored value, as `data` has been moved from. Without a reward the rainbow does not
    // count.
    _flight.holedRainbow = _flight.flagData.has_value() && usingRainbow;
}

float GolfBallController::ToYards(float units, float factor) {
    const float product = units * factor;
    return static_cast<float>(std::nearbyint(static_cast<double>(product) * 10.0) / 10.0);
}

// Horizontal distance only, and negative for a ball that ends up behind its start.
float GolfBallController::GetBallDistance() const {
    const float x = GetTransform().Position().x;
    return ToYards(x - _startPosition.x, TallowmereConstants::METERS_TO_YARDS_INTERNAL);
}

float GolfBallController::GetBallYardsExternal() const {
    const float x = GetTransform().Position().x;
    return ToYards(x - _startPosition.x, TallowmereConstants::METERS_TO_YARDS_EXTRENAL);
}

// Puts the ball back on its start for a new flight and undoes what PlugBall, StopBall and the
// contacts changed: sprite, marker, drag, frozen rotation and layer collisions.
void GolfBallController::Reset() {
    // Clears flight time, cart contact time, outcome and flag data in one go, so SetFlagData has
    // to come after Reset.
    _flight = {};
    GetTransform().SetPosition({_startPosition.x, _startPosition.y, 0.0f});
    GetTransform().SetRotation(0.0f);
    SetFireAlpha(0.0f);
    SetFlightLoop(SoundName::SFX_GAME_BALL_AIR, false);
    SetFlightLoop(SoundName::SFX_GAME_BALL_CHARGED, false);
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(true);
    if (Engine::Animator* marker = _pluggedAnimator.Get()) marker->Play("Idle");
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) {
        // The body is moved along with the transform so that the two agree.
        body->SetPosition(_startPosition);
        body->SetRotation(0.0f);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        // Held still, so gravity does not pull the waiting ball down.
        body->SetIsKinematic(true);
        body->SetFreezeRotation(false);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
    // Needed if the ball was let through a cart in the last flight.
    SetObstacleCollisions(true);
    if (ShadowController* shadow = _shadow.Get()) shadow->Reset();
    // Drops a pending stop announcement, which would otherwise report the old flight during the
    // new one.
    StopAllRoutines();
}

}  // namespace Gorsefield
