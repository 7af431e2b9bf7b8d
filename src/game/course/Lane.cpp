/*
 * Gives a lane its own copy of the warning template and passes each obstacle announcement on to
 * it; a lane without a warning ignores them.
 */
#include "game/course/Lane.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Gorsefield {

void Lane::OnCloned(const Engine::CloneMap& map) {
    // Points the cloned lane at its own stripe and warning instead of the original's. The template
    // reference is not remapped.
    _sprite = map.Map(_sprite.Get());
    _warning = map.Map(_warning.Get());
}

void Lane::CreateWarning() {
    const Engine::GameObject* original = _warningTemplate.Get();
    if (!original) {
        Engine::Log::Warning("LANES - lane " + std::to_string(LaneNumber) + " has no warning");
        return;
    }
    Engine::GameObject& copy = GetGameObject().GetRuntime().Instantiate(*original, &GetTransform());
    copy.SetActive(true);
    _warning = copy.GetComponent<ObstacleWarning>();
    if (ObstacleWarning* warning = _warning.Get()) warning->Init();
}

void Lane::OnEnemySpawned(LaneObstacleType type, float warningTime) {
    if (ObstacleWarning* warning = _warning.Get()) warning->Show(type, warningTime);
}

}  // namespace Gorsefield
