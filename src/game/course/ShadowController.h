#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

class GameManager;

// The ball's shadow on the ground: fainter and wider the higher the ball flies, gone while the
// ball is below its resting height (plugged or in a hole).
class ShadowController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;
    static constexpr float kMinAlpha = 0.05f;
    static constexpr float kMaxAlpha = 0.4f;
    static constexpr float kMaxScaleMultiplier = 2.0f;
    static constexpr float kHeightRatio = 0.05f;
    static constexpr float kOffset = -0.23f;

    // Scene content.
    void SetTarget(Engine::GameObject* target) { _target = target; }
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }

    void Reset();
    void HandleStateChanged(GameStates current, GameStates previous);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::GameObject> _target;
    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    Engine::WeakRef<GameManager> _gameManager;
    float _heightDiff = 0.0f;
    Engine::Vector2 _startPos{};
    Engine::Vector2 _startScale{1.0f, 1.0f};
};

}  // namespace Gorsefield
