#pragma once

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/services/AdsManager.h"

namespace Gorsefield {

// Writes the ads into the harness report ("ads"): every rewarded request, every ad that
// starts and how each one ended, with the runs counted since the last ad.
class AdsRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Add(const char* event, const char* placement = nullptr, const char* result = nullptr);
    void HandleRequested() { Add("requested"); }
    void HandleShown() { Add("shown"); }
    void HandleFailed() { Add("failed"); }
    void HandleWatched() { Add("watched"); }
    void HandleEnded(const char* placement, AdShowResult result);

    Engine::WeakRef<AdsManager> _ads;
};

}  // namespace Gorsefield
