#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Gorsefield {

// Stretches full-screen backdrops to cover the view (with a margin) whenever the zoom changes,
// and can place the golfer next to a world-space power meter.
class SpriteManager : public Engine::Component {
public:
    static constexpr float kBuffer = 1.1f;

    static SpriteManager* Instance();

    // Scene content.
    void SetSpriteCamera(Engine::Camera* camera) { _spriteCamera = camera; }
    void AddSpriteToAdjust(Engine::SpriteRenderer* sprite) {
        _spritesToAdjust.emplace_back(sprite);
    }
    void SetGolfer(Engine::GameObject* golfer) { _golfer = golfer; }
    void SetPowerMeter(Engine::GameObject* meter) { _powerMeter = meter; }
    void SetGolferOffset(Engine::Vector3 offset) { _golferOffset = offset; }

    void Init();
    void ResizeSprites();
    void PositionGolfer();

protected:
    void LateUpdate() override;

private:
    Engine::WeakRef<Engine::Camera> _spriteCamera;
    std::vector<Engine::WeakRef<Engine::SpriteRenderer>> _spritesToAdjust;
    Engine::WeakRef<Engine::GameObject> _golfer;
    Engine::WeakRef<Engine::GameObject> _powerMeter;
    Engine::Vector3 _golferOffset{-3.0f, 0.5f, 0.0f};
    float _storedOrtho = 0.0f;
};

}  // namespace Gorsefield
