#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/course/Flag.h"
#include "game/course/FlagManager.h"
#include "game/course/GolfBallController.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes the course's flags into the harness report ("flags"): every layout with each flag's
// piece, distance and rainbow mark as the layout last stood ("layouts", further flags
// included), and for each drive, when the ball stops, every hole it dropped into or left
// ("drives"). Lives on the persistent harness object and follows each new gameplay scene.
class CourseRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void RecordLayout();
    void HandleFlagTriggered(bool holed, int id);
    void HandleBallStopped(BallStoppedState state);

    Engine::WeakRef<FlagManager> _flags;
    Engine::WeakRef<GolfBallController> _ball;
    // What the report holds of the followed manager's current layout.
    int _layoutsSeen = 0;
    std::vector<Flag> _layoutSeen;
    nlohmann::ordered_json _holes = nlohmann::ordered_json::array();
};

}  // namespace Gorsefield
