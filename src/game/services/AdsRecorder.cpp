/*
 * Turns the ads manager's events into entries of the report's "ads" array, in the order they fire.
 * LateUpdate looks for the manager each frame until there is one, then attaches the handlers,
 * which all end in Add. Without a report nothing is attached, so Add can use the report unchecked.
 */
#include "game/services/AdsRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

using Engine::Harness::Report;

void AdsRecorder::Start() {
    if (_report) _report->Section("ads") = nlohmann::ordered_json::array();
}

void AdsRecorder::LateUpdate() {
    // A manager already held ends the search, so the handlers are attached once and no event is
    // written twice.
    if (!_report || _ads) return;
    // The ads manager comes with the gameplay scene.
    if (auto* ads = GetGameObject().GetRuntime().FindObjectOfType<AdsManager>(true)) {
        _ads = Engine::WeakRef<AdsManager>(ads);
        ads->OnAdRequested.Attach(this, &AdsRecorder::HandleRequested);
        ads->OnAdShown.Attach(this, &AdsRecorder::HandleShown);
        ads->OnAdFailed.Attach(this, &AdsRecorder::HandleFailed);
        ads->OnAdWatched.Attach(this, &AdsRecorder::HandleWatched);
        ads->OnAdEnded.Attach(this, &AdsRecorder::HandleEnded);
    }
}

void AdsRecorder::OnDestroy() {
    if (AdsManager* ads = _ads.Get()) {
        ads->OnAdRequested.Detach(this, &AdsRecorder::HandleRequested);
        ads->OnAdShown.Detach(this, &AdsRecorder::HandleShown);
        ads->OnAdFailed.Detach(this, &AdsRecorder::HandleFailed);
        ads->OnAdWatched.Detach(this, &AdsRecorder::HandleWatched);
        ads->OnAdEnded.Detach(this, &AdsRecorder::HandleEnded);
    }
}

void AdsRecorder::HandleEnded(const char* placement, AdShowResult result) {
    Add("ended", placement, ToString(result));
}

void AdsRecorder::Add(const char* event, const char* placement, const char* result) {
    nlohmann::ordered_json entry = {{"time", Report::Seconds(Engine::Time::NowPrecise())},
                                    {"event", event}};
    // A null placement or result leaves its key out: HandleShown writes just the time, the event
    // and hitsWithoutAd, while HandleEnded passes both.
    if (placement) entry["placement"] = placement;
    if (result) entry["result"] = result;
    if (const AdsManager* ads = _ads.Get()) entry["hitsWithoutAd"] = ads->HitsWithoutAd();
    _report->Section("ads").push_back(std::move(entry));
}

}  // namespace Gorsefield
