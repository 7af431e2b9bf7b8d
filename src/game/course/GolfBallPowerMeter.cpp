/*
 * Moves a gauge's fill and colour from the previous to the current power, frame by frame during
 * the ball state.
 */
#include "game/course/GolfBallPowerMeter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

void GolfBallPowerMeter::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->State() != GameStates::Ball) return;
    _lerpValue += Engine::Time::DeltaTime() / _lerpDuration;
    // _lerpValue keeps growing, so it is capped at 1 here.
    _power = Engine::Mathf::Lerp(_previousPower, _currentPower, std::min(1.0f, _lerpValue));
    if (Engine::Image* image = _image.Get()) {
        image->SetFillAmount(_power);
        // Power 0.25 lies three quarters of the way to the end colour.
        image->SetColor(Engine::Color::Lerp(_startColour, _endColour, 1.0f - _power));
    }
}

}  // namespace Gorsefield
