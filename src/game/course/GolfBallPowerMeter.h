#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

// A fill gauge shown during the flight, green when full and red when empty. Nothing feeds it
// yet, so it stays full.
class GolfBallPowerMeter : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    // Scene content.
    void SetImage(Engine::Image* image) { _image = image; }

    void HandlePowerMeterUpdated(float powerLeft) { _currentPower = powerLeft; }
    float Power() const { return _power; }

protected:
    void Update() override;

private:
    Engine::WeakRef<Engine::Image> _image;
    Engine::Color _startColour{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color _endColour{1.0f, 0.0f, 0.0f, 1.0f};
    float _power = 1.0f;
    float _currentPower = 1.0f;
    float _previousPower = 1.0f;
    float _lerpDuration = 1.0f;
    float _lerpValue = 0.0f;
};

}  // namespace Gorsefield
