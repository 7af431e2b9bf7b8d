/*
 * Finds the scene's obstacle manager, listens to its two cart events and turns them into entries
 * of the report's "carts" array. Both handlers go through Record, so the entries share one layout.
 */
#include "game/harness/ObstacleRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void ObstacleRecorder::Start() {
    if (_report) _report->Section("carts") = nlohmann::ordered_json::array();
}

void ObstacleRecorder::OnDestroy() {
    if (ObstacleManager* manager = _manager.Get()) {
        manager->OnObstacleSpawned.Detach(this, &ObstacleRecorder::HandleObstacleSpawned);
        manager->OnObstacleHit.Detach(this, &ObstacleRecorder::HandleObstacleHit);
    }
}

void ObstacleRecorder::LateUpdate() {
    // The search repeats each frame until a manager is found, and again after the held one is
    // gone.
    if (!_report || _manager) return;
    _manager = GetGameObject().GetRuntime().FindObjectOfType<ObstacleManager>(true);
    if (ObstacleManager* manager = _manager.Get()) {
        manager->OnObstacleSpawned.Attach(this, &ObstacleRecorder::HandleObstacleSpawned);
        manager->OnObstacleHit.Attach(this, &ObstacleRecorder::HandleObstacleHit);
    }
}

void ObstacleRecorder::HandleObstacleSpawned(const ObstacleController& cart) {
    Record("spawned", cart);
}

void ObstacleRecorder::HandleObstacleHit(const ObstacleController& cart, bool exploded) {
    // One event covers both outcomes, and the flag alone picks the name.
    Record(exploded ? "exploded" : "hit", cart);
}

// The added 0.0 removes a negative zero: x = -0.04 becomes -0.4, rounds to -0.0, and ends as 0.0.
void ObstacleRecorder::Record(const char* event, const ObstacleController& cart) {
    if (!_report) return;
    // One decimal, so runs of the same script compare equal.
    const double x =
        std::nearbyint(static_cast<double>(cart.GetTransform().Position().x) * 10.0) / 10.0 + 0.0;
    _report->Section("carts").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"event", event},
         {"x", x}});
}

}  // namespace Gorsefield
