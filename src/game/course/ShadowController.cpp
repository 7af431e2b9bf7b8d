/*
 * Keeps a black sprite under a target object and turns the target's height into the sprite's
 * opacity and size. Entering the Swing state records where the shadow lies and how far the target
 * rests from it; while the state is Ball, Update works from those two values. They therefore have
 * to be captured before the ball moves.
 */
#include "game/course/ShadowController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

void ShadowController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &ShadowController::HandleStateChanged);
    // Must be read before Reset, which writes this scale back to the transform.
    _startScale = GetTransform().LocalScale().XY();
    Reset();
}

void ShadowController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &ShadowController::HandleStateChanged);
}

void ShadowController::Reset() {
    GetTransform().SetLocalPosition({0.0f, kOffset, 0.0f});
    GetTransform().SetLocalScale({_startScale.x, _startScale.y, 1.0f});
    GetTransform().SetLocalRotation(0.0f);
    if (Engine::SpriteRenderer* sprite = _sprite.Get())
        sprite->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, kMaxAlpha});
}

// Takes the shadow's current place as ground level for the coming shot, and the gap to the target
// as height zero.
void ShadowController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current != GameStates::Swing) return;
    const Engine::Vector3 p = GetTransform().Position();
    _startPos = p.XY();
    if (Engine::GameObject* target = _target.Get())
        _heightDiff = std::fabs(target->GetTransform().Position().y - p.y);
}

void ShadowController::Update() {
    GameManager* game = _gameManager.Get();
    Engine::GameObject* target = _target.Get();
    if (!game || !target || game->State() != GameStates::Ball) return;
    const Engine::Vector3 b = target->GetTransform().Position();
    // Full effect comes 20 units above rest (1 / 0.05). With a resting gap of 0.23, a target 10.23
    // above the shadow gives t = 0.5, so alpha 0.225 and 1.5 times the starting scale.
    const float t =
        Engine::Mathf::Clamp01((std::fabs(b.y - _startPos.y) - _heightDiff) * kHeightRatio);
    const float alpha =
        b.y >= _startPos.y
            ? Engine::Mathf::Clamp(kMaxAlpha - t * (kMaxAlpha - kMinAlpha), kMinAlpha, kMaxAlpha)
            : 0.0f;
    if (Engine::SpriteRenderer* sprite = _sprite.Get())
        sprite->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, alpha});
    // The bounds are sorted because a mirrored sprite has a negative scale: from -1 it grows to
    // -2, and -2 is then the lower limit.
    auto grow = [t](float s) {
        const float big = s * kMaxScaleMultiplier;
        return Engine::Mathf::Clamp(s + t * (big - s), std::fmin(s, big), std::fmax(s, big));
    };
    GetTransform().SetLocalScale({grow(_startScale.x), grow(_startScale.y), 1.0f});
    // World coordinates keep the shadow at its recorded ground height, even if a parent transform
    // moves.
    GetTransform().SetPosition({b.x, _startPos.y, GetTransform().Position().z});
    GetTransform().SetRotation(0.0f);
}

}  // namespace Gorsefield
