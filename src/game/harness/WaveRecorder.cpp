/*
 * Records the obstacles of each wave when the wave clock announces it. The event carries just the
 * difficulty, so the lanes and types are read from the lane manager's last wave, which makes the
 * order of the event's handlers matter. The clock is held weakly and searched for again once it is
 * gone.
 */
#include "game/harness/WaveRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/course/LaneManager.h"

namespace Gorsefield {

void WaveRecorder::Start() {
    if (_report) _report->Section("waves") = nlohmann::ordered_json::array();
}

void WaveRecorder::OnDestroy() {
    if (GolfBallGameplayManager* manager = _manager.Get())
        manager->OnSpawnWave.Detach(this, &WaveRecorder::HandleSpawnWave);
}

void WaveRecorder::LateUpdate() {
    if (!_report || _manager) return;
    _manager = GetGameObject().GetRuntime().FindObjectOfType<GolfBallGameplayManager>(true);
    if (GolfBallGameplayManager* manager = _manager.Get())
        manager->OnSpawnWave.Attach(this, &WaveRecorder::HandleSpawnWave);
}

// Attached after the lane manager, so the wave is already placed when this runs.
void WaveRecorder::HandleSpawnWave(DifficultyData data) {
    if (!_report) return;
    nlohmann::ordered_json obstacles = nlohmann::ordered_json::array();
    // Without a lane manager the wave is still recorded, with an empty obstacle list.
    if (const LaneManager* lanes = LaneManager::Instance())
        for (const LanePlacement& p : lanes->LastWave())
            obstacles.push_back({{"lane", p.LaneNumber}, {"type", ToString(p.Type)}});
    _report->Section("waves").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"level", data.Level},
         {"obstacles", std::move(obstacles)}});
}

}  // namespace Gorsefield
