/*
 * Copies logged events and service counters into the report's "analytics" section. Start lays out
 * the two arrays, and LateUpdate finds the manager, attaches HandleEvent to it and refreshes the
 * counters every frame. HandleEvent uses the report unchecked because it is attached only when
 * there is one.
 */
#include "game/services/AnalyticsRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

using Engine::Harness::Report;

void AnalyticsRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("analytics");
    section["events"] = nlohmann::ordered_json::array();
    section["services"] = nlohmann::ordered_json::array();
}

void AnalyticsRecorder::LateUpdate() {
    if (!_report) return;
    if (!_analytics)
        if (auto* a = GetGameObject().GetRuntime().FindObjectOfType<AnalyticsManager>(true)) {
            _analytics = Engine::WeakRef<AnalyticsManager>(a);
            a->OnEventLogged.Attach(this, &AnalyticsRecorder::HandleEvent);
            // The start event may have been logged before this attach, so it is replayed by hand.
            // Its "time" is then the moment of attaching, not of logging.
            if (a->StartEvent()) HandleEvent(*a->StartEvent());
        }
    const AnalyticsManager* a = _analytics.Get();
    // With no manager the section keeps the counters last written.
    if (!a) return;
    auto& services = _report->Section("analytics")["services"];
    // Rebuilt from empty each frame: the counters are totals, so appending would pile up stale
    // rows.
    services = nlohmann::ordered_json::array();
    for (const auto& s : a->Services())
        if (s->Configured())
            services.push_back({{"name", s->Name()},
                                {"sent", s->Sent()},
                                {"queued", s->Queued()},
                                {"dropped", s->Dropped()}});
}

void AnalyticsRecorder::OnDestroy() {
    if (AnalyticsManager* a = _analytics.Get())
        a->OnEventLogged.Detach(this, &AnalyticsRecorder::HandleEvent);
}

void AnalyticsRecorder::HandleEvent(const AnalyticsEvent& event) {
    _report->Section("analytics")["events"].push_back(
        {{"time", Report::Seconds(Engine::Time::NowPrecise())},
         {"name", event.name},
         {"params", ParamsToJson(event.params)}});
}

}  // namespace Gorsefield
