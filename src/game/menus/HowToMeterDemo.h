#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Gorsefield {

// The how-to screen's demonstration meter: a target resting in the middle of the arc and a
// needle sweeping over it for ever at the slowest speed, the way the first stage moves.
class HowToMeterDemo : public Engine::Component {
public:
    // Scene content: the two markers, and the arc as their rotations at the ends (degrees).
    void SetMarkers(Engine::RectTransform* target, Engine::RectTransform* needle) {
        _target = target;
        _needle = needle;
    }
    void SetArc(float startRotation, float endRotation) {
        _startRotation = startRotation;
        _endRotation = endRotation;
    }
    void SetTargetValue(float value) { _targetValue = value; }

protected:
    void Start() override;
    void Update() override;

private:
    float Rotation(float value) const {
        return _startRotation + (_endRotation - _startRotation) * value;
    }

    Engine::WeakRef<Engine::RectTransform> _target;
    Engine::WeakRef<Engine::RectTransform> _needle;
    float _startRotation = 70.0f;
    float _endRotation = -70.0f;
    float _targetValue = 0.5f;
};

}  // namespace Gorsefield
