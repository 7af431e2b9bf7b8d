/*
 * Listens to the fanfare controllers it finds and reports each shown term with its time and phase.
 * LateUpdate keeps the current set while all of it is alive, and otherwise drops every listener
 * and searches afresh.
 */
#include "game/harness/FanfareRecorder.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

namespace {

const char* PhaseName(FanfareController::GameStates state) {
    return state == FanfareController::GameStates::Swing ? "swing" : "ball";
}

}  // namespace

void FanfareRecorder::Start() {
    if (_report) _report->Section("fanfares") = nlohmann::ordered_json::array();
}

void FanfareRecorder::OnDestroy() {
    Detach();
}

void FanfareRecorder::Detach() {
    for (Watched& w : _watched)
        if (FanfareController* f = w.fanfare.Get()) f->OnFanfareShown.Unlisten(w.listener);
    _watched.clear();
}

void FanfareRecorder::LateUpdate() {
    if (!_report) return;
    // The emptiness test is needed because all_of is true for an empty list, which would stop the
    // first search from ever running.
    const bool current = !_watched.empty() &&
                         std::all_of(_watched.begin(), _watched.end(),
                                     [](const Watched& w) { return static_cast<bool>(w.fanfare); });
    if (current) return;
    // Surviving controllers are released too, since the search finds them again and a second
    // listener would report their fanfares twice.
    Detach();
    for (FanfareController* f :
         GetGameObject().GetRuntime().FindObjectsOfType<FanfareController>(true)) {
        Engine::Harness::Report* report = _report;
        // Read once, when the listener is added; later entries from this controller carry the same
        // phase.
        const char* phase = PhaseName(f->State());
        const Engine::ListenerId id = f->OnFanfareShown.Listen([report,
                                                                phase](const std::string& term) {
            report->Section("fanfares")
                .push_back({{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
                            {"phase", phase},
                            {"term", term}});
        });
        _watched.push_back({f, id});
    }
}

}  // namespace Gorsefield
