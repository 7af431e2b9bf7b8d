#pragma once

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/services/AnalyticsManager.h"

namespace Gorsefield {

// Writes the analytics into the harness report ("analytics"): every event as the game logged
// it (name and map, never the install id), and for each service how many events it sent, holds
// and had to drop.
class AnalyticsRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleEvent(const AnalyticsEvent& event);

    Engine::WeakRef<AnalyticsManager> _analytics;
};

}  // namespace Gorsefield
