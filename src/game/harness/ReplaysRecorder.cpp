/*
 * Listens to the video manager and to the replay recorder behind it, and writes what they raise
 * into the report's "replays" section. LateUpdate finds the manager, takes the recorder from its
 * service, prepares three arrays and only then attaches the recorder's handlers. Recordings and
 * list openings have entries of their own, while the sharing events all pass through Share. Detach
 * undoes the subscriptions when the component is destroyed.
 */
#include "game/harness/ReplaysRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/EveryplayManager.h"
#include "game/services/ReplayRecorder.h"

namespace Gorsefield {

namespace {

// Rounds to four decimals: 12.34567 is scaled to 123456.7, rounded to 123457 and scaled back to
// 12.3457.
double Round4(double v) {
    return std::nearbyint(v * 10'000.0) / 10'000.0;
}

}  // namespace

// Nothing is created here, because the section depends on a recorder that LateUpdate has yet to
// find.
void ReplaysRecorder::Start() {}

void ReplaysRecorder::LateUpdate() {
    // The recorder pointer is set again each time a manager is found, so it belongs to the manager
    // last held.
    if (!_report || _manager) return;
    _manager = GetGameObject().GetRuntime().FindObjectOfType<EveryplayManager>(true);
    EveryplayManager* manager = _manager.Get();
    if (!manager) return;
    manager->OnVideoShared.Attach(this, &ReplaysRecorder::HandleShared);
    // The cast gives null when the service is of another type, and the check below then leaves
    // before the recorder is used.
    _recorder = dynamic_cast<ReplayRecorder*>(manager->Service());
    // Runs that record nothing keep the report they always had.
    if (!_recorder || !_recorder->IsSupported()) return;
    auto& section = _report->Section("replays");
    // The arrays are made before the recorder's handlers are attached, so a run with no share or
    // list still shows them empty.
    section["recordings"] = nlohmann::ordered_json::array();
    section["shares"] = nlohmann::ordered_json::array();
    section["lists"] = nlohmann::ordered_json::array();
    _recorder->OnRecorded.Attach(this, &ReplaysRecorder::HandleRecorded);
    _recorder->OnRecordFailed.Attach(this, &ReplaysRecorder::HandleRecordFailed);
    _recorder->UploadStarted.Attach(this, &ReplaysRecorder::HandleUploadStarted);
    _recorder->UploadProgressed.Attach(this, &ReplaysRecorder::HandleUploadProgressed);
    _recorder->UploadCompleted.Attach(this, &ReplaysRecorder::HandleUploadCompleted);
    _recorder->UploadFailed.Attach(this, &ReplaysRecorder::HandleUploadFailed);
    _recorder->VideoSaved.Attach(this, &ReplaysRecorder::HandleSaved);
    _recorder->OnReplaysRequested.Attach(this, &ReplaysRecorder::HandleListed);
}

void ReplaysRecorder::OnDestroy() {
    Detach();
}

void ReplaysRecorder::Detach() {
    EveryplayManager* manager = _manager.Get();
    if (!manager) return;
    manager->OnVideoShared.Detach(this, &ReplaysRecorder::HandleShared);
    // The recorder is a plain pointer that cannot tell when its target is gone. It is followed
    // only after a live manager confirms that it still uses that same service.
    if (_recorder && manager->Service() == _recorder) {
        _recorder->OnRecorded.Detach(this, &ReplaysRecorder::HandleRecorded);
        _recorder->OnRecordFailed.Detach(this, &ReplaysRecorder::HandleRecordFailed);
        _recorder->UploadStarted.Detach(this, &ReplaysRecorder::HandleUploadStarted);
        _recorder->UploadProgressed.Detach(this, &ReplaysRecorder::HandleUploadProgressed);
        _recorder->UploadCompleted.Detach(this, &ReplaysRecorder::HandleUploadCompleted);
        _recorder->UploadFailed.Detach(this, &ReplaysRecorder::HandleUploadFailed);
        _recorder->VideoSaved.Detach(this, &ReplaysRecorder::HandleSaved);
        _recorder->OnReplaysRequested.Detach(this, &ReplaysRecorder::HandleListed);
    }
    _recorder = nullptr;
}

// Attached only to the recorder's own event, so _recorder is set when this runs. The times and
// frame counts come from the recorder's last statistics, the drive's details from its library. If
// the library has no record for the id, the entry is still written, with zero duration and yards
// and an empty club.
void ReplaysRecorder::HandleRecorded(int id) {
    const auto record = _recorder->Library().Find(id);
    const ReplayRecorder::Stats& stats = _recorder->LastStats();
    _report->Section("replays")["recordings"].push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"id", id},
         {"file", _recorder->Library().VideoFile(id).filename().string()},
         {"started", Round4(stats.startedAt)},
         {"stopped", Round4(stats.stoppedAt)},
         {"frames", stats.frames},
         {"dropped", stats.dropped},
         {"duration", record ? Round4(record->durationSeconds) : 0.0},
         {"club", record ? record->club : ""},
         {"yards", record ? Round4(record->distanceYards) : 0.0},
         {"thumbnail", std::filesystem::exists(_recorder->Library().ThumbnailFile(id))}});
}

// Copies the rows as they stand at this moment, so a later change of the library does not alter an
// entry already written.
void ReplaysRecorder::HandleListed() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const ReplayRecord& r : _recorder->Library().List())
        rows.push_back({{"id", r.id}, {"club", r.club}, {"yards", Round4(r.distanceYards)}});
    _report->Section("replays")["lists"].push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"rows", std::move(rows)}});
}

// Failures go into the same array as finished recordings. A reader tells them apart by the "error"
// key, since such an entry has no id or file.
void ReplaysRecorder::HandleRecordFailed(const std::string& error) {
    _report->Section("replays")["recordings"].push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())}, {"error", error}});
}

// A negative id or progress means the event has none, and its key is left out. Progress 0 is a
// real value and is kept, so an upload's first step can show as 0.0.
void ReplaysRecorder::Share(const std::string& event, int id, float progress) {
    nlohmann::ordered_json entry = {
        {"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())}, {"event", event}};
    if (id >= 0) entry["id"] = id;
    if (progress >= 0.0f) entry["progress"] = Round4(progress);
    _report->Section("replays")["shares"].push_back(std::move(entry));
}

// This event carries no id, so -1 keeps the key out of the entry.
void ReplaysRecorder::HandleShared() {
    Share("shared", -1);
}
void ReplaysRecorder::HandleUploadStarted(int id) {
    Share("uploadStarted", id);
}
void ReplaysRecorder::HandleUploadProgressed(int id, float progress) {
    Share("uploadProgress", id, progress);
}
void ReplaysRecorder::HandleUploadCompleted(int id) {
    Share("uploadCompleted", id);
}
void ReplaysRecorder::HandleUploadFailed(int id) {
    Share("uploadFailed", id);
}
void ReplaysRecorder::HandleSaved(int id) {
    Share("saved", id);
}

}  // namespace Gorsefield
