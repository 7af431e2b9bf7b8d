#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/FanfareController.h"

namespace Gorsefield {

// Writes every word the fanfare shows into the harness report ("fanfares": time, phase and
// term). Finds the fanfares again whenever a gameplay scene brings new ones.
class FanfareRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Detach();

    struct Watched {
        Engine::WeakRef<FanfareController> fanfare;
        Engine::ListenerId listener = 0;
    };
    std::vector<Watched> _watched;
};

}  // namespace Gorsefield
