#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/harness/ReportRecorder.h"
#include "game/swing/GolferController.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

// Writes the swing into the harness report: every meter stop ("meterStops": stage, target,
// stop value, diff, power added and missed, angle, last stage, the needle's sweep speed) and every
// state the golfer's animator enters, in order ("golferStates"). Lives on its own persistent object
// and finds the meter and the golfer whenever a gameplay scene brings new ones.
class SwingRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleStopEvaluated(const MeterStop& stop);
    void Follow();

    Engine::WeakRef<PowerMeterController> _meter;
    Engine::WeakRef<GolferController> _golfer;
    std::string _lastState;
};

}  // namespace Gorsefield
