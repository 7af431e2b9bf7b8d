/*
 * Fits a list of sprites to an orthographic camera's view and anchors the golfer to a point on the
 * user interface. Init does both once, so the camera, sprites, meter and golfer have to be set
 * first. After that LateUpdate watches the camera's size and repeats only the fitting; the golfer
 * stays put until PositionGolfer is called again.
 */
#include "game/course/SpriteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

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
        // Bounds has to be measured at scale 1, or the previous fit would be counted in the new
        // one. For a size of 5 and an aspect of 1.6 the view is 16 by 10, so a sprite measuring 8
        // by 5 gets a scale of 2.2 both ways.
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        const Engine::Rect bounds = sprite->Bounds();
        // Avoids dividing by zero; such a sprite is left at scale 1.
        if (bounds.width <= 0.0f || bounds.height <= 0.0f) continue;
        t.SetLocalScale({width * kBuffer / bounds.width, height * kBuffer / bounds.height, 1.0f});
    }
    // Stops LateUpdate from refitting until the size differs again.
    _storedOrtho = camera->OrthographicSize();
}

std::optional<Engine::Vector3> SpriteManager::PowerMeterWorldPosition() const {
    const Engine::Camera* camera = _spriteCamera.Get();
    const Engine::RectTransform* meter = _powerMeter.Get();
    if (!camera || !meter) return std::nullopt;
    const Engine::UiLayout layout = Engine::ResolveUiLayout(meter->GetGameObject());
    if (!layout.canvas) return std::nullopt;
    const Engine::Vector2 screen = layout.toScreen.Apply({0.0f, 0.0f});
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Depth is flattened to 0, so the golfer's z comes from the offset alone.
    return Engine::Vector3{world.x, world.y, 0.0f};
}

void SpriteManager::PositionGolfer() {
    Engine::GameObject* golfer = _golfer.Get();
    const std::optional<Engine::Vector3> meter = PowerMeterWorldPosition();
    if (!golfer || !meter) {
        Engine::Log::Warning(
            "SPRITE MANAGER - no golfer, power meter or camera; the golfer stays "
            "where the scene put him");
        return;
    }
    golfer->GetTransform().SetPosition(*meter + _golferOffset);
}

void SpriteManager::LateUpdate() {
    Engine::Camera* camera = _spriteCamera.Get();
    if (camera && camera->OrthographicSize() != _storedOrtho) ResizeSprites();
}

}  // namespace Gorsefield
