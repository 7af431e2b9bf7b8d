/*
 * Polls the input each frame and raises events from it. Update first checks that a round is in
 * play and no quit question is open, then handles taps, holds and the back key, and last passes
 * the first touch to the swipe tracking. The tracking adds up movement and time until CheckSwipe
 * finds either past its threshold. Sending a swipe clears those sums, so the next one is measured
 * from zero.
 */
#include "game/core/InputManager.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/core/BackKeys.h"
#include "game/core/GameManager.h"
#include "game/menus/QuitDialog.h"

namespace Gorsefield {

InputManager* InputManager::Instance() {
    return Engine::Instance<InputManager>();
}

const char* ToString(Tallowmere::TallowmereConstants::SwipeDirection direction) {
    using D = Tallowmere::TallowmereConstants::SwipeDirection;
    switch (direction) {
        case D::Left:
            return "Left";
        case D::Right:
            return "Right";
        case D::Up:
            return "Up";
        case D::Down:
            return "Down";
    }
    return "Unknown";
}

void InputManager::Awake() {
    ResetGesture();
}

void InputManager::ResetGesture() {
    _touchActive = false;
    _touchTime = 0.0f;
    _touchLength = {};
}

namespace {

// Keys that tap for players at a keyboard or a gamepad; the same keys press buttons in menus.
constexpr const char* kActionKeys[] = {"Space", "Return", "Keypad Enter", "Pad:a"};

// Takes the query as a function pointer so that one loop over the keys serves pressed, held and
// released alike.
bool AnyActionKey(bool (*query)(const std::string&)) {
    for (const char* key : kActionKeys)
        if (query(key)) return true;
    return false;
}

}  // namespace

void InputManager::Update() {
    const GameManager* game = GameManager::Instance();
    // A quit question over the round takes the taps and keys meant for its buttons.
    const QuitDialog* quit = QuitDialog::Instance();
    if (!game || !game->IsGameplayActive() || (quit && quit->IsOpen())) {
        _actionKeysLive = false;
        return;
    }
    // The key that pressed play went down in the frame the round began: it is not a tap.
    const bool keysLive = _actionKeysLive;
    _actionKeysLive = true;

    const bool keyDown = keysLive && AnyActionKey(&Engine::Input::GetKeyDown);
    const bool keyHeld = keysLive && AnyActionKey(&Engine::Input::GetKey);
    if (Engine::Input::GetMouseButtonDown() || keyDown) OnClick.Invoke();
    if (Engine::Input::GetMouseButton() || keyHeld) {
        // The countdown is not refilled when it runs out, so after three seconds OnHeldDown fires
        // in every further frame of the hold; the release below sets it back to three.
        _heldDownTime -= Engine::Time::DeltaTime();
        if (_heldDownTime < 0.0f) OnHeldDown.Invoke();
    }
    if (Engine::Input::GetMouseButtonUp() || (keysLive && AnyActionKey(&Engine::Input::GetKeyUp)))
        _heldDownTime = _heldDownTimeStart;
    if (BackKeyDown()) OnBack.Invoke();

    if ((!DetectVerticalSwipes && !DetectHorizontalSwipes) || Engine::Input::TouchCount() == 0)
        return;
    const Engine::Touch& touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
        // Stationary arms the tracking as well as Began, so a finger that stays down after a swipe
        // can start another once it has rested.
        case Engine::TouchPhase::Stationary:
            _touchActive = true;
            break;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            ResetGesture();
            break;
        case Engine::TouchPhase::Moved:
            if (_touchActive) {
                _touchTime += Engine::Time::DeltaTime();
                // The movement is a signed sum, so going 30 right and then 30 left leaves 0 and
                // counts as no distance.
                _touchLength += touch.deltaPosition;
            }
            break;
    }
    CheckSwipe();
}

// At most one direction is sent for a long diagonal, because sending clears the sums that the
// later tests read. With both axes detected and a movement of (60, 70) against the threshold of
// 50, Right goes out first, and the Up test then sees 0.
void InputManager::CheckSwipe() {
    const float t = _swipeDistanceThreshold;
    if (_touchLength.x > t || _touchLength.x < -t || _touchLength.y > t || _touchLength.y < -t) {
        if (DetectHorizontalSwipes) {
            if (_touchLength.x > t) SendSwipeEvent(SwipeDirection::Right);
            if (_touchLength.x < -t) SendSwipeEvent(SwipeDirection::Left);
        }
        if (DetectVerticalSwipes) {
            if (_touchLength.y > t) SendSwipeEvent(SwipeDirection::Up);
            if (_touchLength.y < -t) SendSwipeEvent(SwipeDirection::Down);
        }
    }
    // A slow drag that never reached the distance still counts once it has moved for over half a
    // second. Only frames with movement add to the time. With vertical swipes on, (10, -30) gives
    // Down, since the vertical part is the larger.
    if (_touchTime > _swipeTimeThreshold) {
        const Engine::Vector2 d = _touchLength;
        if (std::fabs(d.y) >= std::fabs(d.x) && DetectVerticalSwipes) {
            SendSwipeEvent(d.y >= 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
        } else {
            SendSwipeEvent(d.x >= 0.0f ? SwipeDirection::Right : SwipeDirection::Left);
        }
    }
}

void InputManager::SendSwipeEvent(SwipeDirection direction) {
    Engine::Log::Debug(std::string("INPUT MANAGER - SendSwipeEvent ") + ToString(direction));
    // Cleared before the listeners run, so they find no half-finished gesture. This also disarms
    // the tracking, and the rest of the same movement is ignored.
    ResetGesture();
    OnSwipe.Invoke(direction);
}

}  // namespace Gorsefield
