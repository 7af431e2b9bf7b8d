#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/swing/CurvedFillRotate.h"

namespace Gorsefield {

// One stage of a fill-style power meter: after a stall its image fills towards full, a stop
// reports the power the needle reached (half as much again in the perfect zone at the top),
// and a fill that overruns the top fails the stage with no power. A scene places and starts it.
class PowerMeterSection : public Engine::Component {
public:
    // (power, failed): raised once per swing, in the first frame after the filling stopped.
    Engine::Event<int, bool> OnMeterStopped;

    // Scene content.
    int SectionNumber = 1;
    float SpeedMod = 2.0f;
    float StallTime = 1.0f;  // seconds before the fill starts
    void SetFillImage(Engine::Image* image) { _fillImage = image; }
    void SetFillRotate(CurvedFillRotate* needle) { _fillRotate = needle; }

    // The power a full stop is worth.
    int PowerLevel = 0;
    bool AcceptClick() const { return _acceptClick; }
    bool Filling() const { return _filling; }
    bool Failed() const { return _failed; }

    void StartSwing();
    void StopSwing();
    void Reset();

    // The power of a stop with the needle at `offsetFill` of its way (0 when failed).
    int PowerFor(float offsetFill) const;

    static constexpr float kFillStep = 0.01f;
    static constexpr float kPerfectRange = 0.95f;

private:
    Engine::Routine Fill();
    float NeedleFill() const;

    Engine::WeakRef<Engine::Image> _fillImage;
    Engine::WeakRef<CurvedFillRotate> _fillRotate;
    Engine::RoutineId _fillRoutine = 0;
    bool _acceptClick = false;
    bool _filling = false;
    bool _failed = false;
};

}  // namespace Gorsefield
