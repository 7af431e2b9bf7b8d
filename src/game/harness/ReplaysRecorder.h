#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

class EveryplayManager;
class ReplayRecorder;

// Writes the replays into the harness report ("replays"): every recorded drive as its file is
// in place (`recordings`), every step of sharing one (`shares`) and every opening of the
// replay list with its rows (`lists`).
class ReplaysRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Detach();
    void HandleRecorded(int id);
    void HandleRecordFailed(const std::string& error);
    void HandleShared();
    void HandleUploadStarted(int id);
    void HandleUploadProgressed(int id, float progress);
    void HandleUploadCompleted(int id);
    void HandleUploadFailed(int id);
    void HandleSaved(int id);
    void HandleListed();
    void Share(const std::string& event, int id, float progress = -1.0f);

    Engine::WeakRef<EveryplayManager> _manager;
    ReplayRecorder* _recorder = nullptr;
};

}  // namespace Gorsefield
