#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

class GameManager;

// The sign on the ground at the player's previous best drive, with a line up the view that
// keeps its length as the camera zooms.
class PreviousBestController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    // Scene content.
    void SetSignSprite(Engine::SpriteRenderer* sign) { _signSprite = sign; }
    void SetLineSprite(Engine::SpriteRenderer* line) { _lineSprite = line; }
    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    // The tee's x, where distances are measured from.
    void SetBallStartX(float x) { _ballStartX = x; }

    // Places the sign `yards` (internal) from the tee and shows it.
    void SetupSign(float yards);
    void Hide();
    bool Shown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::WeakRef<Engine::SpriteRenderer> _signSprite;
    Engine::WeakRef<Engine::SpriteRenderer> _lineSprite;
    Engine::WeakRef<Engine::Camera> _camera;
    Engine::WeakRef<GameManager> _gameManager;
    float _ballStartX = 0.0f;
    float _spriteHeightUnit = 1.0f;
};

}  // namespace Gorsefield
