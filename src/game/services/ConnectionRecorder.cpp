/*
 * Copies the results of probes and server-time fetches into two lists of the report's "connection"
 * section. Start creates the lists, LateUpdate finds the managers and attaches the handlers, and
 * each event then appends one entry. The handlers use _report without a check, which holds because
 * they are attached only after LateUpdate has found it set.
 */
#include "game/services/ConnectionRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"

namespace Gorsefield {

using Engine::Harness::Report;

void ConnectionRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("connection");
    // Created up front, so a run without any probe or fetch still reports empty lists.
    section["probes"] = nlohmann::ordered_json::array();
    section["serverTimes"] = nlohmann::ordered_json::array();
}

// The weak references give null for a manager that is already gone; one that lives on must not
// call a destroyed recorder.
void ConnectionRecorder::OnDestroy() {
    if (ConnectionManager* c = _connection.Get())
        c->OnProbeFinished.Detach(this, &ConnectionRecorder::HandleProbeFinished);
    if (DatabaseManager* d = _database.Get())
        d->OnServerTime.Detach(this, &ConnectionRecorder::HandleServerTime);
}

void ConnectionRecorder::LateUpdate() {
    if (!_report) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    // Searched for each frame until found, since a manager may appear after this component. What
    // it reported before that is not recorded.
    if (!_connection)
        if (auto* c = runtime.FindObjectOfType<ConnectionManager>(true)) {
            _connection = Engine::WeakRef<ConnectionManager>(c);
            c->OnProbeFinished.Attach(this, &ConnectionRecorder::HandleProbeFinished);
        }
    if (!_database)
        if (auto* d = runtime.FindObjectOfType<DatabaseManager>(true)) {
            _database = Engine::WeakRef<DatabaseManager>(d);
            d->OnServerTime.Attach(this, &ConnectionRecorder::HandleServerTime);
        }
}

void ConnectionRecorder::HandleProbeFinished(const ProbeOutcome& outcome) {
    // "started" comes from the probe, while "time" is taken now and marks its end.
    _report->Section("connection")["probes"].push_back(
        {{"started", Report::Seconds(outcome.startedAt)},
         {"time", Report::Seconds(Engine::Time::NowPrecise())},
         {"connected", outcome.connected},
         {"attempts", outcome.attempts},
         {"status", outcome.status},
         {"error", Engine::Net::ToString(outcome.error)}});
}

void ConnectionRecorder::HandleServerTime(Engine::DateTime time) {
    // The event carries only the time. The source can be asked for here because GetServerTime sets
    // it before invoking the event, with no wait in between.
    const DatabaseManager* d = _database.Get();
    _report->Section("connection")["serverTimes"].push_back(
        {{"time", Report::Seconds(Engine::Time::NowPrecise())},
         {"value", time.ToXmlString()},
         {"source", d ? ToString(d->LastSource()) : "device"}});
}

}  // namespace Gorsefield
