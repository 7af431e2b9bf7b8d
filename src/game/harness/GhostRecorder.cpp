#include "game/harness/GhostRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void GhostRecorder::Start() {
    if (!_report) return;
    _report->Section("ghosts") = nlohmann::ordered_json::array();
}

// Written once the label has its text, a frame or so after the ghost starts.
void GhostRecorder::LateUpdate() {
    if (!_report) return;
    GhostBall* ghost = GetGameObject().GetRuntime().FindObjectOfType<GhostBall>();
    if (!ghost || ghost == _ghost.Get()) return;
    const std::string label = ghost->PostLabel();
    if (label.empty()) return;
    _ghost = ghost;
    _report->Section("ghosts").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"yards", std::nearbyint(static_cast<double>(ghost->BestYards()) * 10.0) / 10.0},
         {"assisted", ghost->Assisted()},
         {"label", label}});
}

}  // namespace Gorsefield
