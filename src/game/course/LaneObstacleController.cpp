/*
 * Carries an air obstacle through one crossing: wait, ease to a target, return to the pool. Init
 * stores the target and subscribes to the end of the warning; the handler notes the start and lets
 * Update move. Update then steps an eased blend until it passes its end. Init must therefore
 * follow each take from the pool, since parking the obstacle drops the subscription.
 */
#include "game/course/LaneObstacleController.h"

#include <string>

#include "engine/animation/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/GolfBallGameplayManager.h"
#include "game/course/LaneObstacleManager.h"

namespace Gorsefield {

namespace {
constexpr int kBirdSpeedEffect = 50000;
}

void LaneObstacleController::Awake() {
    _data = LaneObstacleData{};
    _data.Name = ToString(_type);
    _data.SpeedEffect = _type == LaneObstacleType::bird ? kBirdSpeedEffect : 0;
}

void LaneObstacleController::OnCloned(const Engine::CloneMap& map) {
    // References copied from the template would still point at the template's own parts.
    _animator = map.Map(_animator.Get());
    _sprite = map.Map(_sprite.Get());
}

void LaneObstacleController::Init(Engine::Vector2 targetPosition, float speed) {
    _targetPosition = targetPosition;
    _speed = speed;
    _lerpValue = 0.0f;
    _isMoving = false;
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(Engine::Color::White());
    if (Engine::Animator* animator = _animator.Get()) animator->Play("Idle");
    // A copy reused before its last wave ended must not answer twice.
    Detach();
    if (GolfBallGameplayManager* manager = GolfBallGameplayManager::Instance()) {
        manager->OnWarningTimeComplete.Attach(this,
                                              &LaneObstacleController::HandleWarningTimeComplete);
        _listeningTo = manager;
    }
}

void LaneObstacleController::Detach() {
    if (GolfBallGameplayManager* manager = _listeningTo.Get())
        manager->OnWarningTimeComplete.Detach(this,
                                              &LaneObstacleController::HandleWarningTimeComplete);
    _listeningTo = nullptr;
}

void LaneObstacleController::HandleWarningTimeComplete() {
    Detach();
    // The start is read now rather than in Init, so the crossing begins wherever the obstacle
    // stands in its parent's frame when the warning ends.
    const Engine::Vector3 p = GetTransform().LocalPosition();
    _startingPosition = {p.x, p.y};
    _isMoving = true;
}

void LaneObstacleController::Update() {
    if (!_isMoving) return;
    if (_lerpValue <= _lerpDuration) {
        // With a duration of 1, a speed of 0.5 and frames of 0.02 seconds add 0.01 each, so a
        // crossing takes about 100 frames. The test above precedes the step, so the last step may
        // pass 1 and the return follows a frame later.
        _lerpValue += Engine::Time::DeltaTime() * _speed / _lerpDuration;
        const float e = Engine::Easing::CubicOut(_lerpValue);
        const Engine::Vector3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition(
            {_startingPosition.x + (_targetPosition.x - _startingPosition.x) * e,
             _startingPosition.y + (_targetPosition.y - _startingPosition.y) * e, p.z});
        return;
    }
    _isMoving = false;
    if (LaneObstacleManager* pool = LaneObstacleManager::Instance()) {
        pool->ReturnPooledObject(this);
    } else {
        GetGameObject().SetActive(false);
    }
}

void LaneObstacleController::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.GetGameObject().Tag().find(Tallowmere::TallowmereConstants::TAG_PLAYER) ==
        std::string::npos)
        return;
    if (Engine::Animator* animator = _animator.Get()) animator->Play("Hit");
    // Each entry halves again: 0.5 becomes 0.25, then 0.125, which stretches what is left of the
    // crossing.
    _speed *= 0.5f;
}

void LaneObstacleController::OnDisable() {
    // Back in the pool: a parked copy waits for no wave.
    Detach();
    _isMoving = false;
}

void LaneObstacleController::OnDestroy() {
    Detach();
}

}  // namespace Gorsefield
