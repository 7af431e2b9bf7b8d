#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/course/DifficultyData.h"
#include "game/course/GolfBallGameplayManager.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every air wave into the harness report ("waves": time, level, and the lane and type
// of each obstacle). Lives on the persistent harness object and follows each new gameplay
// scene's wave clock.
class WaveRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleSpawnWave(DifficultyData data);

    Engine::WeakRef<GolfBallGameplayManager> _manager;
};

}  // namespace Gorsefield
