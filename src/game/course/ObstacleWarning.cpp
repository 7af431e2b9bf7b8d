/*
 * Shows a lane's warning for a set time. Show picks the picture, places the object and starts the
 * StartFlashing routine, which doubles the animator's speed at each later stage and finally
 * deactivates the object. The id in _flashing lets a new Show cancel a countdown that is still
 * running.
 */
#include "game/course/ObstacleWarning.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace Gorsefield {

namespace {
constexpr float kEdgeInset = 2.0f;  // world units in from the view's right edge at normal zoom
}

void ObstacleWarning::OnCloned(const Engine::CloneMap& map) {
    _animator = map.Map(_animator.Get());
    _obstacleSprite = map.Map(_obstacleSprite.Get());
}

// Runs once per Show, not each frame. With the view's right edge at 50 and a parent scale of 1.5,
// x is 47.
void ObstacleWarning::SetPosition() {
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::Transform* parent = GetTransform().Parent();
    if (!camera || !parent) return;
    const float x = camera->WorldRect().XMax() - kEdgeInset * parent->LossyScale().x;
    const float y = parent->Position().y;
    const Engine::Vector3 z = GetTransform().Position();
    GetTransform().SetPosition({x, y, z.z});
}

void ObstacleWarning::Init() {
    SetPosition();
    GetGameObject().SetActive(false);
}

bool ObstacleWarning::IsShowing() const {
    return GetGameObject().ActiveSelf();
}

float ObstacleWarning::FlashSpeed() const {
    const Engine::Animator* animator = _animator.Get();
    return animator ? animator->Speed() : 0.0f;
}

void ObstacleWarning::Show(LaneObstacleType type, float warningTime) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetSpeed(1.0f);
    if (Engine::SpriteRenderer* shown = _obstacleSprite.Get()) {
        bool found = false;
        for (const WarningSprite& entry : _sprites) {
            if (entry.Type != type) continue;
            shown->SetSprite(entry.Sprite);
            found = true;
            break;
        }
        // A type without an entry blanks the picture, so an earlier warning's image cannot linger.
        if (!found) shown->SetSprite({});
    }
    SetPosition();
    GetGameObject().SetActive(true);
    // A lane warned again before its last warning ended restarts the count.
    if (_flashing) StopRoutine(_flashing);
    _flashing = StartRoutine(StartFlashing(warningTime));
}

Engine::Routine ObstacleWarning::StartFlashing(float warningTime) {
    // A count of zero or less becomes 1, which keeps the division valid. With a warningTime of 3
    // and 3 stages, each speed lasts one second.
    const int stages = _warningStages > 0 ? _warningStages : 1;
    const float step = warningTime / static_cast<float>(stages);
    Engine::Log::Debug("StartFlashing " + std::to_string(step));
    co_await Engine::Seconds{step};
    for (int stage = 1; stage < stages; ++stage) {
        if (Engine::Animator* animator = _animator.Get())
            animator->SetSpeed(animator->Speed() * 2.0f);
        co_await Engine::Seconds{step};
    }
    // Cleared at the end so the next Show does not try to stop a finished routine.
    _flashing = 0;
    GetGameObject().SetActive(false);
}

}  // namespace Gorsefield
