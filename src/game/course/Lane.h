#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/LaneObstacleType.h"
#include "game/course/ObstacleWarning.h"

namespace Gorsefield {

// One horizontal air lane. Lanes are numbered out from the middle one (0, 1, −1, 2, −2, ...),
// the sign giving the side. Its stripe (a child, so the warning and the obstacles riding the
// lane keep their own size) spans the view's width.
class Lane : public Engine::Component {
public:
    int LaneNumber = 0;
    bool IsOpen = false;

    // Scene content, on the template.
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }
    void SetWarningTemplate(Engine::GameObject* warningTemplate) {
        _warningTemplate = warningTemplate;
    }

    Engine::SpriteRenderer* Sprite() const { return _sprite.Get(); }
    ObstacleWarning* Warning() const { return _warning.Get(); }

    // Makes the lane's warning from the template, placed and hidden.
    void CreateWarning();
    // A wave puts an obstacle in this lane: the warning shows it for `warningTime`.
    void OnEnemySpawned(LaneObstacleType type, float warningTime);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    Engine::WeakRef<Engine::GameObject> _warningTemplate;
    Engine::WeakRef<ObstacleWarning> _warning;
};

}  // namespace Gorsefield
