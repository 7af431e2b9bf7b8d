#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

class GolfBallController;

enum class ObstacleType { cart = 0 };

const char* ToString(ObstacleType type);

// What an obstacle would do to the ball's speed, coins and experience; carts carry none.
struct ObstacleData {
    std::string ReferenceId;
    std::string UniqueId;
    std::string Name;
    std::string AssetPath;
    float SpeedEffect = 0.0f;
    std::int32_t CoinEffect = 0;
    std::int32_t ExperienceEffect = 0;

    ObstacleData() = default;
    ObstacleData(float speed, std::int32_t coin, std::int32_t xp)
        : SpeedEffect(speed), CoinEffect(coin), ExperienceEffect(xp) {}
};

// The sounds a cart makes; played through the game's sound manager.
enum class CartSound { Driving, Hit, Explode };

// One golf cart with a ball picker in front. It drives right along the ground once placed, rings
// when the ball strikes the picker, and explodes (throwing the ball on) when a slammed ball
// strikes its body. It goes back to the pool once it has left the view.
class ObstacleController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static constexpr float kSpeed = 10.0f;  // world units a second

    // Scene content.
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetCollider(Engine::Collider2D* collider) { _collider = collider; }
    void SetWheels(std::vector<Engine::SpriteRenderer*> wheels);
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }
    // The picker's picture and its collider: hidden and switched off with the cart.
    void SetPicker(Engine::SpriteRenderer* sprite, Engine::Collider2D* collider);
    // Effects that burst when the cart blows up (smoke, flames).
    void SetExplosion(std::vector<Engine::ParticleSystem*> effects);
    void SetType(ObstacleType type) { _type = type; }
    void SetSpeed(float speed) { _speed = speed; }

    // Puts the cart on the ground at `target` and starts it driving. The speed argument is
    // ignored: every cart drives at its own speed.
    void Init(Engine::Vector2 targetPosition, float speed);
    void Explode();
    void HitPicker();
    void HandlePickerHit(int id);
    void HandlePickerExplode(int id);

    ObstacleType Type() const { return _type; }
    const ObstacleData& Data() const { return _data; }
    bool BeenHit() const { return _beenHit; }
    bool IsMoving() const { return _isMoving; }
    bool IsActive() const { return _isActive; }
    bool Exploded() const { return _exploded; }
    float Speed() const { return _speed; }
    Engine::SpriteRenderer* Sprite() const { return _sprite.Get(); }
    // Ids of the cart's own object and of its direct children: what the ball reports.
    const std::vector<int>& ChildIds() const { return _childIds; }
    bool Owns(int id) const;
    // The width and height the cart's picture is drawn at, in world units.
    float RenderedWidth() const;
    float RenderedHeight() const;

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SendStruck();
    void RemoveObstacle();
    void SetShown(bool shown);
    void SetColliders(bool on);
    void PlaySound(CartSound sound);
    void StopSound(CartSound sound);
    bool InBallState() const;

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::Collider2D> _collider;
    std::vector<Engine::WeakRef<Engine::SpriteRenderer>> _wheels;
    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    Engine::WeakRef<Engine::SpriteRenderer> _pickerSprite;
    Engine::WeakRef<Engine::Collider2D> _pickerCollider;
    std::vector<Engine::WeakRef<Engine::ParticleSystem>> _effects;
    Engine::WeakRef<Engine::Rigidbody2D> _body;
    ObstacleType _type = ObstacleType::cart;
    ObstacleData _data;
    float _speed = kSpeed;
    float _lerpValue = 0.0f;
    bool _isMoving = false;
    bool _isActive = false;
    bool _beenHit = false;
    bool _exploded = false;
    bool _struck = false;  // the ball has touched this cart since it was placed
    std::vector<int> _childIds;
    Engine::WeakRef<GolfBallController> _ball;
    bool _subscribed = false;
};

}  // namespace Gorsefield
