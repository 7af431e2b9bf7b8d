#include "game/swing/PowerMeterSection.h"

#include <cmath>

#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void PowerMeterSection::StartSwing() {
    // One fill at a time: a second start restarts the stall rather than filling twice as fast.
    if (_fillRoutine) StopRoutine(_fillRoutine);
    _fillRoutine = StartRoutine(Fill());
}

void PowerMeterSection::StopSwing() {
    _acceptClick = false;
    _filling = false;
}

void PowerMeterSection::Reset() {
    if (CurvedFillRotate* needle = _fillRotate.Get()) needle->Reset();
    _failed = false;
    _filling = false;
    _acceptClick = false;
    if (_fillRoutine) StopRoutine(_fillRoutine);
    _fillRoutine = 0;
}

int PowerMeterSection::PowerFor(float offsetFill) const {
    if (_failed) return 0;
    float power = offsetFill * static_cast<float>(PowerLevel);
    if (offsetFill >= kPerfectRange) power *= TallowmereConstants::METER_PERFECT_MODIFIER;
    return static_cast<int>(std::nearbyint(power));
}

float PowerMeterSection::NeedleFill() const {
    if (const CurvedFillRotate* needle = _fillRotate.Get()) return needle->OffsetFill();
    // Without a needle the fill itself is how far the stage got.
    const Engine::Image* image = _fillImage.Get();
    return image ? image->FillAmount() : 0.0f;
}

Engine::Routine PowerMeterSection::Fill() {
    co_await Engine::Seconds{StallTime};
    _acceptClick = true;
    _filling = true;
    for (;;) {
        if (!_filling) break;
        if (Engine::Image* image = _fillImage.Get()) {
            const float next = image->FillAmount() + kFillStep * SpeedMod;
            if (next > 1.0f) {
                // Overrun: the stage fails instead of reaching the top.
                _failed = true;
                StopSwing();
            } else {
                image->SetFillAmount(next);
            }
        }
        co_await Engine::NextFrame{};
    }
    _fillRoutine = 0;
    OnMeterStopped.Invoke(PowerFor(NeedleFill()), _failed);
}

}  // namespace Gorsefield
