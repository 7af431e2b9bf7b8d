#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/course/GolfBallController.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every drive's end into the harness report ("ball": time, outcome, internal and shown
// yards). Lives on the persistent harness object and follows each new gameplay scene's ball.
class BallRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleBallStopped(BallStoppedState state);

    Engine::WeakRef<GolfBallController> _ball;
};

}  // namespace Gorsefield
