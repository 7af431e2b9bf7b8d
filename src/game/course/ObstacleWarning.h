#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/LaneObstacleType.h"

namespace Gorsefield {

// The look of what is coming, per obstacle type.
struct WarningSprite {
    LaneObstacleType Type = LaneObstacleType::bird;
    Engine::Sprite Sprite;
};

// A lane's warning at the right edge of the view: it shows what is coming and flashes faster
// at each stage (speeds 1, 2, 4 with three stages), then hides as the obstacle sets off.
class ObstacleWarning : public Engine::Component {
public:
    // Scene content.
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetObstacleSprite(Engine::SpriteRenderer* sprite) { _obstacleSprite = sprite; }
    void SetSprites(std::vector<WarningSprite> sprites) { _sprites = std::move(sprites); }
    void SetWarningStages(int stages) { _warningStages = stages; }

    // Places the warning and hides it.
    void Init();
    void Show(LaneObstacleType type, float warningTime);
    bool IsShowing() const;
    float FlashSpeed() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetPosition();
    Engine::Routine StartFlashing(float warningTime);

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::SpriteRenderer> _obstacleSprite;
    std::vector<WarningSprite> _sprites;
    int _warningStages = 3;
    Engine::RoutineId _flashing = 0;
};

}  // namespace Gorsefield
