#pragma once

#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "game/harness/ReportRecorder.h"
#include "game/services/ConnectionManager.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield {

// Writes the network's answers into the harness report ("connection"): every probe with when
// it started and ended, its attempts, last status and error and the answer, and every server
// time with where it came from.
class ConnectionRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleProbeFinished(const ProbeOutcome& outcome);
    void HandleServerTime(Engine::DateTime time);

    Engine::WeakRef<ConnectionManager> _connection;
    Engine::WeakRef<DatabaseManager> _database;
};

}  // namespace Gorsefield
