#pragma once

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

// The golfer at the tee: idle at the start of a swing, one back-swing pose further at every
// meter stop, and two seconds after the last stop the down swing from the pose reached. The
// down-swing clips call "HandleBallHit" at the frame the club meets the ball. Also shows the
// club in play in the golfer's hands.
class GolferController : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    static constexpr const char* AnimStarted = "started";
    static constexpr const char* AnimBackSwingName = "Stage";
    static constexpr const char* AnimDownSwingName = "SwingFromStage";
    static constexpr const char* AnimIdle = "Idle";
    // The animation event the down-swing clips raise at impact.
    static constexpr const char* BallHitEvent = "HandleBallHit";

    Engine::Event<> OnBallHit;

    // Scene content.
    void SetAnimator(Engine::Animator* animator) { _animator = animator; }
    void SetClubSprite(Engine::SpriteRenderer* club) { _clubSprite = club; }
    // The atlas belongs to the sprite library, which outlives the scene.
    void SetClubAtlas(const Engine::SpriteAtlas* atlas) { _clubAtlas = atlas; }

    // One meter stop happened.
    void HandlePowerUpdated(bool isLastStage);
    // Shows the sprite of the club in play.
    void UpdateClubImage();
    // The club meets the ball; the down-swing clips call it.
    void HandleBallHit();
    // Back to idle.
    void Reset();

    void HandleStateChanged(GameStates current, GameStates previous);

    int SwingStage() const { return _swingStage; }
    Engine::Animator* GetAnimator() const { return _animator.Get(); }

    // The club's sprite name in the atlas: its asset path without the clubs folder and the
    // picture extension.
    static std::string ClubSpriteName(std::string_view assetPath);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine DownSwing();
    void HandleAnimationEvent(const Engine::AnimationEvent& e);

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::SpriteRenderer> _clubSprite;
    const Engine::SpriteAtlas* _clubAtlas = nullptr;
    Engine::WeakRef<GameManager> _gameManager;
    int _swingStage = 1;
};

}  // namespace Gorsefield
