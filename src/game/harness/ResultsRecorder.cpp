/*
 * Records two things: the coins each results screen credits and the curtains that go up or down.
 * LateUpdate looks for the results screen and the loading manager and attaches one handler to
 * each. The handlers then append to the arrays made in Start.
 */
#include "game/harness/ResultsRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/data/DeviceProfile.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

void ResultsRecorder::Start() {
    if (!_report) return;
    _report->Section("results") = nlohmann::ordered_json::array();
    _report->Section("curtains") = nlohmann::ordered_json::array();
}

void ResultsRecorder::OnDestroy() {
    if (ResultsMenuController* results = _results.Get())
        results->OnCoinsCredited.Detach(this, &ResultsRecorder::HandleCoinsCredited);
    if (LoadingManager* loading = _loading.Get())
        loading->OnCurtainChanged.Detach(this, &ResultsRecorder::HandleCurtain);
}

void ResultsRecorder::LateUpdate() {
    if (!_report) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    // The two searches are independent, so either source can turn up or be replaced in a different
    // frame without holding back the other.
    if (!_results) {
        _results = runtime.FindObjectOfType<ResultsMenuController>(true);
        if (ResultsMenuController* results = _results.Get())
            results->OnCoinsCredited.Attach(this, &ResultsRecorder::HandleCoinsCredited);
    }
    if (!_loading) {
        _loading = runtime.FindObjectOfType<LoadingManager>(true);
        if (LoadingManager* loading = _loading.Get())
            loading->OnCurtainChanged.Attach(this, &ResultsRecorder::HandleCurtain);
    }
}

void ResultsRecorder::HandleCoinsCredited(const ResultsCoins& coins) {
    const PlayerData* player = PlayerLoader::Player();
    // Read back from the device, so the report shows what a restart would find: the saves
    // asked so far are on disk first.
    PlayerLoader::FinishSaves();
    // This must follow FinishSaves, or the read could miss a save still waiting. With no profile
    // to read, "savedCoins" is null, which a reader can tell from a saved balance of 0.
    const std::optional<PlayerData> saved = DeviceProfile().Read();
    nlohmann::ordered_json entry = {
        {"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
        {"distance", coins.Distance},
        {"flag", coins.Flag},
        {"total", coins.Total},
        {"doubled", coins.Doubled},
        {"balance", player ? player->Coins : 0},
        {"savedCoins", saved ? nlohmann::ordered_json(saved->Coins) : nlohmann::ordered_json()},
        {"hits", _results ? _results->ConsecutiveBallHits() : 0},
        {"caption", _results ? _results->DistanceCaption() : std::string()}};
    _report->Section("results").push_back(std::move(entry));
}

// The frame number stands beside the time so a wait can be counted in frames: shown at frame 300
// and hidden at 312 makes 12.
void ResultsRecorder::HandleCurtain(const char* curtain, bool shown) {
    _report->Section("curtains")
        .push_back({{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
                    {"frame", Engine::Time::FrameCount()},
                    {"curtain", curtain},
                    {"shown", shown}});
}

}  // namespace Gorsefield
