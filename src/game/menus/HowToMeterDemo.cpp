/*
 * Turns two markers along an arc: Start places the target once, and Update moves the needle.
 */
#include "game/menus/HowToMeterDemo.h"

#include "engine/core/Time.h"
#include "game/core/TallowmereConstants.h"
#include "game/swing/PowerFormulas.h"

namespace Gorsefield {

void HowToMeterDemo::Start() {
    if (Engine::RectTransform* target = _target.Get())
        target->GetTransform().SetLocalRotation(Rotation(_targetValue));
}

void HowToMeterDemo::Update() {
    Engine::RectTransform* needle = _needle.Get();
    if (!needle) return;
    // The value comes from the clock and not from summed frames, so uneven frame times do not make
    // the sweep drift.
    const float value = PowerFormulas::NeedleValue(
        Engine::Time::NowPrecise(), Tallowmere::TallowmereConstants::METER_MIN_SPEED);
    needle->GetTransform().SetLocalRotation(Rotation(value));
}

}  // namespace Gorsefield
