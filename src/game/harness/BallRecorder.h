#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/course/GolfBallController.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every drive's end into the harness report ("ball": time, outcome, internal and shown
// yards) and where the ball sits on the tee ("tee": its world x and y, written when a swing
// begins), so scripts and tests can place things relative to the tee instead of knowing it.
// Lives on the persistent harness object and follows each new gameplay scene's ball.
class BallRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleBallStopped(BallStoppedState state);

    Engine::WeakRef<GolfBallController> _ball;
    std::optional<Engine::Vector2> _tee;
};

}  // namespace Gorsefield
