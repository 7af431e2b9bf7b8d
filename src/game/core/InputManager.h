#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

// Turns the player's touches into gameplay events while a round is in play: a click when the
// pointer goes down, a repeated hold event after three seconds down, swipes in four
// directions and the back key. Space, Return and a gamepad's A button tap and hold as the
// pointer does. Menus handle their own input.
class InputManager : public Engine::Component {
public:
    using SwipeDirection = Tallowmere::TallowmereConstants::SwipeDirection;

    static InputManager* Instance();

    Engine::Event<> OnClick;
    Engine::Event<> OnBack;
    Engine::Event<SwipeDirection> OnSwipe;
    Engine::Event<> OnHeldDown;

    // Scene settings.
    bool DetectVerticalSwipes = true;
    bool DetectHorizontalSwipes = true;

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetGesture();
    void CheckSwipe();
    void SendSwipeEvent(SwipeDirection direction);

    float _swipeDistanceThreshold = 50.0f;
    float _swipeTimeThreshold = 0.5f;
    bool _touchActive = false;
    float _touchTime = 0.0f;
    Engine::Vector2 _touchLength;
    float _heldDownTimeStart = 3.0f;
    float _heldDownTime = 3.0f;
    bool _actionKeysLive = false;
};

const char* ToString(Tallowmere::TallowmereConstants::SwipeDirection direction);

}  // namespace Gorsefield
