#pragma once

#include "engine/core/Object.h"
#include "game/ghost/GhostBall.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every ghost that flies into the harness report ("ghosts": time, the best drive's yards,
// whether it was an assisted drive, and the label over its end post as the player reads it),
// so a run shows which best drive a flight was measured against.
class GhostRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::WeakRef<GhostBall> _ghost;
};

}  // namespace Gorsefield
