#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One raw input happening, as a device or a script reports it.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Scroll,
        Text
    };
    Kind kind = Kind::PointerDown;
    Vector2 position;  // for Scroll: the wheel's movement (x right, y away from the player)
    int fingerId = 0;
    std::string key;  // SDL key names ("Escape", "S") and gamepad buttons ("Pad:a"); for
                      // Text, the UTF-8 text typed
};

// This frame's input. Devices and scripts push events; the frame samples them once, before
// Start and Update. Each pointer, finger and key changes at most once a frame, so a tap
// pushed at once reads as down in one frame and up in the next. Mouse drags also appear as
// finger 0, so touch gestures work on a desktop.
class InputState {
public:
    void Push(InputEvent e) { queue_.push_back(std::move(e)); }
    void Sample();

    bool GetMouseButtonDown() const { return pointerDown_; }
    bool GetMouseButton() const { return pointerHeld_; }
    bool GetMouseButtonUp() const { return pointerUp_; }
    Vector2 MousePosition() const { return pointerPosition_; }
    // Wheel movement this frame, summed over its events.
    Vector2 MouseScrollDelta() const { return scrollDelta_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKeyDown(const std::string& key) const { return keysDown_.contains(key); }
    bool GetKey(const std::string& key) const { return keysHeld_.contains(key); }
    bool GetKeyUp(const std::string& key) const { return keysUp_.contains(key); }
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // The events this frame's sample took, in order (a drive's record keeps them).
    const std::vector<InputEvent>& Applied() const { return applied_; }
    // The text typed this frame (UTF-8), as the platform's text input composed it.
    const std::string& TypedText() const { return typed_; }

private:
    void ApplyTouch(int finger, TouchPhase phase, Vector2 position);
    std::deque<InputEvent> queue_;
    std::vector<InputEvent> applied_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    Vector2 pointerPosition_;
    Vector2 scrollDelta_;
    std::vector<Touch> touches_;
    std::set<std::string> keysDown_, keysHeld_, keysUp_;
    std::string typed_;
};

// Static access to the current runtime's input.
class Input {
public:
    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    static Vector2 MousePosition();
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static bool GetKeyDown(const std::string& key);
    static bool GetKey(const std::string& key);
    static bool GetKeyUp(const std::string& key);
};

}  // namespace Engine
