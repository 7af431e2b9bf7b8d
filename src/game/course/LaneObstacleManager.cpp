/*
 * Parks idle air obstacles in one queue per type and moves them between those queues and play.
 * Start fills the queues from the templates added before it; a request takes from the front and
 * activates, a return goes to the back and deactivates. The caller must call Init on what it gets,
 * because activation alone neither aims nor starts an obstacle.
 */
#include "game/course/LaneObstacleManager.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Gorsefield {

namespace {
void WarnNoPool(LaneObstacleType type) {
    Engine::Log::Warning(std::string("** NO POOLED OBJECTS OF TYPE: ") + ToString(type) + " **");
}
}  // namespace

LaneObstacleManager* LaneObstacleManager::Instance() {
    return Engine::Instance<LaneObstacleManager>();
}

void LaneObstacleManager::AddObstacle(LaneObstacleController& obstacleTemplate, int numberToPool) {
    _obstacles.push_back({numberToPool, &obstacleTemplate});
}

void LaneObstacleManager::Start() {
    CreatePool();
}

void LaneObstacleManager::CreatePool() {
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    Engine::GameObject& parent = runtime.CreateObject("ObstaclePool", &GetTransform());
    _poolParent = &parent;
    for (const PooledLaneObstacle& entry : _obstacles) {
        const LaneObstacleController* original = entry.Obstacle.Get();
        if (!original) {
            Engine::Log::Error("LANE OBSTACLES - a pool entry has no template; it is skipped");
            continue;
        }
        // Templates of the same type share one queue: entries of 3 and 2 birds give 5. A type with
        // no valid entry gets no queue, so its returns are refused as well as its requests.
        auto& queue = _pool[original->Type()];
        for (int i = 0; i < entry.NumberToPool; ++i) {
            Engine::GameObject& copy =
                runtime.Instantiate(original->GetGameObject(), &parent.GetTransform());
            copy.GetTransform().SetLocalPosition({0, 0, 0});
            copy.SetActive(false);
            if (auto* obstacle = copy.GetComponent<LaneObstacleController>())
                queue.emplace_back(obstacle);
        }
    }
}

LaneObstacleController* LaneObstacleManager::GetPooledObject(LaneObstacleType type) {
    auto it = _pool.find(type);
    // An empty queue is as good as none: say so rather than hand out a copy still in flight.
    while (it != _pool.end() && !it->second.empty()) {
        LaneObstacleController* obstacle = it->second.front().Get();
        it->second.pop_front();
        // The queue holds weak references, so a copy destroyed while parked is dropped here and
        // the next one is tried.
        if (!obstacle) continue;
        obstacle->GetGameObject().SetActive(true);
        return obstacle;
    }
    WarnNoPool(type);
    return nullptr;
}

void LaneObstacleManager::ReturnPooledObject(LaneObstacleController* obstacle) {
    if (!obstacle) return;
    auto it = _pool.find(obstacle->Type());
    Engine::GameObject* parent = _poolParent.Get();
    if (it == _pool.end() || !parent) {
        WarnNoPool(obstacle->Type());
        return;
    }
    for (const auto& idle : it->second)
        if (idle.Get() == obstacle) return;  // already parked
    it->second.emplace_back(obstacle);
    Engine::GameObject& o = obstacle->GetGameObject();
    o.GetTransform().SetParent(&parent->GetTransform(), true);
    o.GetTransform().SetLocalPosition({0, 0, 0});
    // Deactivating runs the obstacle's OnDisable, which drops its wait for a warning.
    o.SetActive(false);
}

LaneObstacleType LaneObstacleManager::GetRandomObstacleType() {
    // The cast needs the enum's values to run from 0 without gaps, in step with
    // kLaneObstacleTypeCount.
    return static_cast<LaneObstacleType>(Engine::Random::Range(0, kLaneObstacleTypeCount));
}

std::size_t LaneObstacleManager::IdleCount(LaneObstacleType type) const {
    const auto it = _pool.find(type);
    // The size still includes copies destroyed while parked, until a request drops them.
    return it == _pool.end() ? 0 : it->second.size();
}

}  // namespace Gorsefield
