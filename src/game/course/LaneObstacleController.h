#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/LaneObstacleType.h"

namespace Gorsefield {

class GolfBallGameplayManager;

// One bird, coin or token crossing an air lane. It waits where it was placed until the wave's
// warning is over, then eases to its target and goes back to its pool. Positions are in its
// parent's frame, so an obstacle riding a lane that follows the camera crosses the screen
// however fast the camera moves. Anything tagged "Player" passing through makes it play "Hit"
// and slow to half speed; the obstacle is a trigger and never changes the ball's flight.
class LaneObstacleController : public Engine::Component {
public:
    // Scene content, on the template.
    void SetType(LaneObstacleType type) { _type = type; }
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }

    LaneObstacleType Type() const { return _type; }
    const LaneObstacleData& Data() const { return _data; }
    Engine::SpriteRenderer* Sprite() const { return _sprite.Get(); }
    bool IsMoving() const { return _isMoving; }
    float Speed() const { return _speed; }

    // Target in the parent's frame. Moves once the wave's warning is over.
    void Init(Engine::Vector2 targetPosition, float speed);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void HandleWarningTimeComplete();
    void Detach();

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    LaneObstacleType _type = LaneObstacleType::bird;
    LaneObstacleData _data;
    Engine::Vector2 _targetPosition{};
    float _speed = 0.0f;
    bool _isMoving = false;
    Engine::Vector2 _startingPosition{};
    float _lerpDuration = 1.0f;
    float _lerpValue = 0.0f;
    Engine::WeakRef<GolfBallGameplayManager> _listeningTo;
};

}  // namespace Gorsefield
