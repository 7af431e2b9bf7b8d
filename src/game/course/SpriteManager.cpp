#include "game/course/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

SpriteManager* SpriteManager::Instance() {
    return Engine::Instance<SpriteManager>();
}

void SpriteManager::Init() {
    ResizeSprites();
    PositionGolfer();
}

void SpriteManager::ResizeSprites() {
    Engine::Camera* camera = _spriteCamera.Get();
    if (!camera) return;
    const float height = 2.0f * camera->OrthographicSize();
    const float width = height * camera->Aspect();
    for (auto& ref : _spritesToAdjust) {
        Engine::SpriteRenderer* sprite = ref.Get();
        if (!sprite) continue;
        Engine::Transform& t = sprite->GetTransform();
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        const Engine::Rect bounds = sprite->Bounds();
        if (bounds.width <= 0.0f || bounds.height <= 0.0f) continue;
        t.SetLocalScale({width * kBuffer / bounds.width, height * kBuffer / bounds.height, 1.0f});
    }
    _storedOrtho = camera->OrthographicSize();
}

void SpriteManager::PositionGolfer() {
    // Only for a meter that lives in the world; a screen-space meter has no world position.
    Engine::GameObject* golfer = _golfer.Get();
    Engine::GameObject* meter = _powerMeter.Get();
    if (!golfer || !meter) return;
    golfer->GetTransform().SetPosition(meter->GetTransform().Position() + _golferOffset);
}

void SpriteManager::LateUpdate() {
    Engine::Camera* camera = _spriteCamera.Get();
    if (camera && camera->OrthographicSize() != _storedOrtho) ResizeSprites();
}

}  // namespace Gorsefield
