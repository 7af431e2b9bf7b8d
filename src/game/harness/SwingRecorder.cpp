/*
 * Records a swing from two sides. Meter stops arrive through the meter's event and are written as
 * they happen, while the golfer's animator is polled once per LateUpdate and written when its
 * state name has changed. Both references are weak and are looked up again once empty, which also
 * attaches the stop handler to a new meter. Without a report nothing is searched for or written.
 */
#include "game/harness/SwingRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

namespace {
double Seconds() {
    return Engine::Harness::Report::Seconds(Engine::Time::NowPrecise());
}
// Stop values go in with six decimals: enough to check the formulas, stable across runs.
double Six(float v) {
    // + 0.0 turns a negative zero into zero.
    return std::nearbyint(static_cast<double>(v) * 1e6) / 1e6 + 0.0;
}
}  // namespace

void SwingRecorder::Start() {
    if (!_report) return;
    _report->Section("meterStops") = nlohmann::ordered_json::array();
    _report->Section("golferStates") = nlohmann::ordered_json::array();
}

void SwingRecorder::OnDestroy() {
    if (PowerMeterController* meter = _meter.Get())
        meter->OnStopEvaluated.Detach(this, &SwingRecorder::HandleStopEvaluated);
}

void SwingRecorder::Follow() {
    if (!_meter) {
        // Found even while the HUD is closed, so the first stop is never missed.
        _meter = GetGameObject().GetRuntime().FindObjectOfType<PowerMeterController>(true);
        if (PowerMeterController* meter = _meter.Get())
            meter->OnStopEvaluated.Attach(this, &SwingRecorder::HandleStopEvaluated);
    }
    if (!_golfer) {
        _golfer = GetGameObject().GetRuntime().FindObjectOfType<GolferController>(true);
        // Forgetting the old state lets a new golfer's first state be written even when it has the
        // same name as the last one recorded.
        _lastState.clear();
    }
}

void SwingRecorder::LateUpdate() {
    if (!_report) return;
    Follow();
    const GolferController* golfer = _golfer.Get();
    const Engine::Animator* animator = golfer ? golfer->GetAnimator() : nullptr;
    if (!animator) return;
    const std::string& state = animator->CurrentState();
    // The comparison is with the last state written, so looks that give A, A, B, A produce three
    // rows. An empty name is skipped and does not replace the remembered one.
    if (state.empty() || state == _lastState) return;
    _lastState = state;
    _report->Section("golferStates").push_back({{"time", Seconds()}, {"state", state}});
}

// Fractions pass through Six so that float noise stays out of the report: 0.7f widens to about
// 0.699999988 and is written as 0.7. The stage, the flags and the added and missed power go in as
// they are.
void SwingRecorder::HandleStopEvaluated(const MeterStop& stop) {
    if (!_report) return;
    _report->Section("meterStops")
        .push_back({{"time", Seconds()},
                    {"stage", stop.stage},
                    {"target", Six(stop.target)},
                    {"stopValue", Six(stop.stopValue)},
                    {"diff", Six(stop.diff)},
                    {"perfect", stop.perfect},
                    {"added", stop.addedPower},
                    {"missed", stop.missedPower},
                    {"angle", Six(stop.angle)},
                    {"isLastStage", stop.isLastStage},
                    {"speed", Six(stop.needleSpeed)}});
}

}  // namespace Gorsefield
