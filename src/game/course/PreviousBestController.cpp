/*
 * Stands a sign at the distance of a previous best and stretches its line to suit the camera's
 * zoom. SetupSign places and reveals it, Hide removes it, and Update resizes the line during the
 * Ball state.
 */
#include "game/course/PreviousBestController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void PreviousBestController::Awake() {
    if (Engine::SpriteRenderer* line = _lineSprite.Get()) {
        // Measured before Update first changes the size; a height of zero is ignored because
        // Update divides by this value.
        const float h = line->Bounds().height;
        if (h > 0.0f) _spriteHeightUnit = h;
    }
}

void PreviousBestController::Start() {
    _gameManager = GameManager::Instance();
}

void PreviousBestController::SetupSign(float yards) {
    const float x = _ballStartX + yards / TallowmereConstants::METERS_TO_YARDS_INTERNAL;
    // Rounds to the nearest tenth of a world unit, so 12.34 becomes 12.3.
    const float rounded = std::nearbyint(x * 10.0f) / 10.0f;
    const Engine::Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({rounded, p.y, p.z});
    GetGameObject().SetActive(true);
}

void PreviousBestController::Hide() {
    GetGameObject().SetActive(false);
}

bool PreviousBestController::Shown() const {
    return GetGameObject().ActiveInHierarchy();
}

void PreviousBestController::Update() {
    // The sign may first wake hidden, after the scene started.
    if (!_gameManager) _gameManager = GameManager::Instance();
    GameManager* game = _gameManager.Get();
    if (!game || game->State() != GameStates::Ball) return;
    Engine::SpriteRenderer* line = _lineSprite.Get();
    Engine::Camera* camera = _camera.Get() ? _camera.Get() : Engine::Camera::Main();
    if (!line || !camera) return;
    // Only the height changes: an orthographic size of 10 over a unit height of 2 gives 5.
    line->SetSize({line->Size().x, camera->OrthographicSize() / _spriteHeightUnit});
}

}  // namespace Gorsefield
