/*
 * Runs a cart from its placing until it leaves the view. Init stands it on the ground, clears the
 * marks of its last use and sets it driving; FixedUpdate or Update then moves it, and Update hands
 * it back to the pool. The ball's events and collisions reach it in between, and it reports them
 * through ObstacleManager. Two flags split its life: _isMoving ends with an explosion, while
 * _isActive lasts until removal, so a wreck stays in place while its effects play.
 */
#include "game/course/ObstacleController.h"

#include <algorithm>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/course/GolfBallController.h"
#include "game/course/ObstacleManager.h"

namespace Gorsefield {

namespace {
// The wheel art is 1.04 across.
constexpr float kWheelRadius = 0.52f;
}  // namespace

const char* ToString(ObstacleType type) {
    switch (type) {
        case ObstacleType::cart:
            return "cart";
    }
    return "unknown";
}

void ObstacleController::SetWheels(std::vector<Engine::SpriteRenderer*> wheels) {
    _wheels.assign(wheels.begin(), wheels.end());
}

void ObstacleController::SetExplosion(std::vector<Engine::ParticleSystem*> effects) {
    _effects.assign(effects.begin(), effects.end());
}

void ObstacleController::SetPicker(Engine::SpriteRenderer* sprite, Engine::Collider2D* collider) {
    _pickerSprite = sprite;
    _pickerCollider = collider;
}

void ObstacleController::OnCloned(const Engine::CloneMap& map) {
    _animator = map.Map(_animator.Get());
    _collider = map.Map(_collider.Get());
    for (auto& wheel : _wheels)
        wheel = map.Map(wheel.Get());
    _sprite = map.Map(_sprite.Get());
    _pickerSprite = map.Map(_pickerSprite.Get());
    _pickerCollider = map.Map(_pickerCollider.Get());
    for (auto& effect : _effects)
        effect = map.Map(effect.Get());
    // The copy must find these for itself. Were _subscribed copied as true, OnEnable would return
    // early and the copy would never hear the ball.
    _body = {};
    _childIds.clear();
    _ball = {};
    _subscribed = false;
}

void ObstacleController::Awake() {
    _body = GetComponent<Engine::Rigidbody2D>();
    _childIds.clear();
    // Children of children are not listed, so a collider deeper down is not recognised by Owns,
    // nor is a child added after Awake.
    _childIds.push_back(GetGameObject().GetInstanceID());
    const Engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        _childIds.push_back(t.GetChild(i)->GetGameObject().GetInstanceID());
}

void ObstacleController::OnEnable() {
    // The subscription lasts until OnDestroy, through parking and reuse, so a second activation
    // must not attach again and the handlers must check _isActive.
    if (_subscribed) return;
    // The ball may come later than the first cart; then the next activation attaches.
    if (GolfBallController* ball = GolfBallController::Instance()) {
        _ball = ball;
        ball->OnPickerHit.Attach(this, &ObstacleController::HandlePickerHit);
        ball->OnPickerExplode.Attach(this, &ObstacleController::HandlePickerExplode);
        _subscribed = true;
    }
}

void ObstacleController::OnDestroy() {
    if (GolfBallController* ball = _ball.Get()) {
        ball->OnPickerHit.Detach(this, &ObstacleController::HandlePickerHit);
        ball->OnPickerExplode.Detach(this, &ObstacleController::HandlePickerExplode);
    }
}

bool ObstacleController::Owns(int id) const {
    return std::find(_childIds.begin(), _childIds.end(), id) != _childIds.end();
}

float ObstacleController::RenderedWidth() const {
    const Engine::SpriteRenderer* sprite = _sprite.Get();
    return sprite ? sprite->Bounds().width : 0.0f;
}

float ObstacleController::RenderedHeight() const {
    const Engine::SpriteRenderer* sprite = _sprite.Get();
    return sprite ? sprite->Bounds().height : 0.0f;
}

void ObstacleController::Init(Engine::Vector2 targetPosition, float /*speed*/) {
    // Stand the picture's lowest edge on the ground, wherever the art puts its pivot.
    float lift = 0.0f;
    if (const Engine::SpriteRenderer* sprite = _sprite.Get())
        lift = GetTransform().Position().y - sprite->Bounds().y;
    // Say the pivot is at height 5 and the picture's lowest edge at 4.2: the lift is 0.8, and
    // ground at 0 puts the pivot at 0.8.
    const Engine::Vector2 at{targetPosition.x, targetPosition.y + lift};
    GetTransform().SetPosition({at.x, at.y, 0.0f});
    if (Engine::Rigidbody2D* body = _body.Get()) body->SetPosition(at);
    _lerpValue = 0.0f;
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(Engine::Color::White());
    // Undoes what Explode switched off, since a cart may come back from the pool as a wreck.
    SetColliders(true);
    _beenHit = false;
    _exploded = false;
    _struck = false;
    _isMoving = true;
    _isActive = true;
    SetShown(true);
    for (auto& effect : _effects)
        if (Engine::ParticleSystem* e = effect.Get()) e->Stop(true);
    if (Engine::Animator* animator = _animator.Get()) animator->Play("Idle");
    PlaySound(CartSound::Driving);
}

bool ObstacleController::InBallState() const {
    const GameManager* game = GameManager::Instance();
    // No game manager counts as no flight, so Update may then clear carts ahead of the view too.
    return game && game->State() == GameStates::Ball;
}

void ObstacleController::FixedUpdate() {
    // A kinematic body drives through the physics, so a ball resting on the cart rides along.
    if (Engine::Rigidbody2D* body = _body.Get())
        body->SetVelocity({_isMoving ? _speed : 0.0f, 0.0f});
}

void ObstacleController::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (_isMoving) {
        // With a body FixedUpdate does the driving; moving the transform here as well would
        // advance the cart twice.
        if (!_body) {
            Engine::Vector3 p = GetTransform().Position();
            p.x += _speed * dt;
            GetTransform().SetPosition(p);
        }
        // Rolling without slip: distance over radius gives radians. At speed 10 and 0.02 seconds
        // that is 0.2 / 0.52, or about 22 degrees a frame.
        const float turn = -_speed * dt / kWheelRadius * 180.0f / std::numbers::pi_v<float>;
        for (auto& wheel : _wheels)
            if (Engine::SpriteRenderer* w = wheel.Get())
                w->GetTransform().SetLocalRotation(w->GetTransform().LocalRotation() + turn);
    }
    if (!_isActive) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const float x = GetTransform().Position().x;
    // Two widths is also how far past the right edge ObstacleManager places a cart, so a fresh one
    // does not start beyond the limit.
    const float margin = 2.0f * RenderedWidth();
    const float left = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    const float right = camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x;
    // Behind the view it is gone; ahead of it only once the flight is over, which clears the
    // course when the camera goes back to the tee.
    if (x < left - margin || (!InBallState() && x > right + margin)) RemoveObstacle();
}

void ObstacleController::RemoveObstacle() {
    _isActive = false;
    StopSound(CartSound::Driving);
    if (ObstacleManager* manager = ObstacleManager::Instance())
        manager->ReturnPooledObject(this);
    else
        GetGameObject().SetActive(false);
}

void ObstacleController::HandlePickerHit(int id) {
    // Every subscribed cart gets the event, parked ones included, and the id picks the one that
    // was struck.
    if (_isActive && Owns(id)) HitPicker();
}

void ObstacleController::HandlePickerExplode(int id) {
    // A cart already rung or blown up stays as it is. Explode wrecks the cart alone; throwing the
    // ball on is a separate call, made here.
    if (!_isActive || _beenHit || !Owns(id)) return;
    Explode();
    if (GolfBallController* ball = _ball.Get()) ball->Explode();
}

void ObstacleController::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (_isActive && collision.gameObject &&
        collision.gameObject->CompareTag(Tallowmere::TallowmereConstants::TAG_PLAYER))
        SendStruck();
}

void ObstacleController::SendStruck() {
    // One report for each placing: picker and body may both be touched, but the first counts and
    // Init clears the mark.
    if (_struck) return;
    _struck = true;
    if (ObstacleManager* manager = ObstacleManager::Instance())
        manager->SendObstacleHitEvent(*this, false);
}

void ObstacleController::HitPicker() {
    // A repeated strike sounds again but is not reported again. Setting _beenHit also bars a later
    // explosion in this placing.
    PlaySound(CartSound::Hit);
    _beenHit = true;
    SendStruck();
}

void ObstacleController::Explode() {
    if (_beenHit) return;
    PlaySound(CartSound::Explode);
    _beenHit = true;
    _exploded = true;
    _struck = true;  // reported as blown up, not as touched
    // Clearing the flag keeps FixedUpdate from setting the speed again; the velocity below stops
    // the body without waiting for that step.
    _isMoving = false;
    if (Engine::Rigidbody2D* body = _body.Get()) body->SetVelocity({0.0f, 0.0f});
    if (Engine::Animator* animator = _animator.Get()) animator->Play("Hit");
    SetColliders(false);
    SetShown(false);
    for (auto& effect : _effects)
        if (Engine::ParticleSystem* e = effect.Get()) e->Play();
    // Sent last, so listeners find the cart already stopped, hidden and marked as exploded.
    if (ObstacleManager* manager = ObstacleManager::Instance())
        manager->SendObstacleHitEvent(*this, true);
}

void ObstacleController::SetShown(bool shown) {
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetEnabled(shown);
    if (Engine::SpriteRenderer* picker = _pickerSprite.Get()) picker->SetEnabled(shown);
    for (auto& wheel : _wheels)
        if (Engine::SpriteRenderer* w = wheel.Get()) w->SetEnabled(shown);
}

void ObstacleController::SetColliders(bool on) {
    // A hidden picker must not be struck either.
    if (Engine::Collider2D* collider = _collider.Get()) collider->SetEnabled(on);
    if (Engine::Collider2D* picker = _pickerCollider.Get()) picker->SetEnabled(on);
}

void ObstacleController::PlaySound(CartSound sound) {
    if (ObstacleManager* manager = ObstacleManager::Instance())
        manager->SendCartSoundEvent(sound, true);
}

void ObstacleController::StopSound(CartSound sound) {
    if (ObstacleManager* manager = ObstacleManager::Instance())
        manager->SendCartSoundEvent(sound, false);
}

}  // namespace Gorsefield
