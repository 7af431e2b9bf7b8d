#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/course/ObstacleManager.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes the carts of every flight into the harness report ("carts": time, what happened, and
// the cart's x): "spawned" when one drives on, "hit" when the ball first touches it, "exploded"
// when a slam blows it up. Lives on the persistent harness object and follows each new gameplay
// scene's obstacle manager.
class ObstacleRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleObstacleSpawned(const ObstacleController& cart);
    void HandleObstacleHit(const ObstacleController& cart, bool exploded);
    void Record(const char* event, const ObstacleController& cart);

    Engine::WeakRef<ObstacleManager> _manager;
};

}  // namespace Gorsefield
