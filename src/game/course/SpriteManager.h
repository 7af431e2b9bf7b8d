#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace Gorsefield {

// Stretches full-screen backdrops to cover the view (with a margin) whenever the zoom changes,
// and places the golfer by the power meter: at the world point under the meter's pivot, seen
// through the sprite camera, plus an offset.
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
    void SetPowerMeter(Engine::RectTransform* meter) { _powerMeter = meter; }
    void SetGolferOffset(Engine::Vector3 offset) { _golferOffset = offset; }
    Engine::Vector3 GolferOffset() const { return _golferOffset; }

    // The world point under the meter's pivot as the sprite camera shows it; empty without a
    // meter on a canvas or a camera.
    std::optional<Engine::Vector3> PowerMeterWorldPosition() const;

    void Init();
    void ResizeSprites();
    void PositionGolfer();

protected:
    void LateUpdate() override;

private:
    Engine::WeakRef<Engine::Camera> _spriteCamera;
    std::vector<Engine::WeakRef<Engine::SpriteRenderer>> _spritesToAdjust;
    Engine::WeakRef<Engine::GameObject> _golfer;
    Engine::WeakRef<Engine::RectTransform> _powerMeter;
    Engine::Vector3 _golferOffset{-3.0f, 0.5f, 0.0f};
    float _storedOrtho = 0.0f;
};

}  // namespace Gorsefield
