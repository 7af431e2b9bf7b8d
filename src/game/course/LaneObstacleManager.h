#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/course/LaneObstacleController.h"
#include "game/course/LaneObstacleType.h"

namespace Gorsefield {

// A template and how many copies of it to keep.
struct PooledLaneObstacle {
    int NumberToPool = 0;
    Engine::WeakRef<LaneObstacleController> Obstacle;
};

// Keeps the air obstacles, a fixed number of copies per type made when the scene starts and
// handed out oldest first. The pools never grow: a request that finds its type empty or
// unpooled logs and gets none, so the scene must pool as many as can fly at once.
class LaneObstacleManager : public Engine::Component {
public:
    static LaneObstacleManager* Instance();

    // Scene content, before Start.
    void AddObstacle(LaneObstacleController& obstacleTemplate, int numberToPool);

    // Null (with a warning) when no idle copy of the type is left.
    LaneObstacleController* GetPooledObject(LaneObstacleType type);
    void ReturnPooledObject(LaneObstacleController* obstacle);
    // Each type equally likely.
    static LaneObstacleType GetRandomObstacleType();

    std::size_t IdleCount(LaneObstacleType type) const;
    Engine::GameObject* PoolParent() const { return _poolParent.Get(); }

protected:
    void Start() override;

private:
    void CreatePool();

    std::vector<PooledLaneObstacle> _obstacles;
    std::map<LaneObstacleType, std::deque<Engine::WeakRef<LaneObstacleController>>> _pool;
    Engine::WeakRef<Engine::GameObject> _poolParent;
};

}  // namespace Gorsefield
