/*
 * Turns a queue of raw events into one frame's input state. Sample clears what lasts a single
 * frame, ages the touches, then applies events in order until the queue is empty or one would
 * change the same pointer, finger or key twice. That event and everything behind it stay queued
 * for the next frame, so order is kept. The held flags and the pointer position carry over between
 * frames. The static Input functions forward to the InputState of the current runtime.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

void InputState::ApplyTouch(int finger, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == finger; });
    // A finger that begins again while still listed reuses its entry, so touches_ holds one entry
    // per finger id.
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{finger, position});
        it->position = position;
        it->deltaPosition = {};
        it->phase = TouchPhase::Began;
        return;
    }
    // A move or an end for a finger that never began is ignored. This also drops one whose
    // beginning was never seen.
    if (it == touches_.end()) return;
    // Several moves in one frame add up, and a touch that began this frame still reads Began.
    it->deltaPosition += position - it->position;
    // Has to come after the delta, which needs the old position. Moves from x = 10 to 15 and then
    // 18 in one frame give a delta of 8.
    it->position = position;
    if (phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = phase;
}

// Call once per frame: a second call would wipe this frame's presses, releases and typed text.
void InputState::Sample() {
    applied_.clear();
    pointerDown_ = pointerUp_ = false;
    scrollDelta_ = {};
    keysDown_.clear();
    keysUp_.clear();
    typed_.clear();
    // Fingers that ended last frame are gone; the rest rest until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // The "finger" and "key" prefixes keep ids apart, so a key can never be mistaken for the
    // pointer or a finger.
    std::set<std::string> changed;  // pointer, fingers and keys that already changed this frame
    // True the first time an id comes up in this call, false after that.
    const auto once = [&](const std::string& id) { return changed.insert(id).second; };
    while (!queue_.empty()) {
        const InputEvent& e = queue_.front();
        const std::string fingerId = "finger" + std::to_string(e.fingerId);
        using K = InputEvent::Kind;
        switch (e.kind) {
            case K::PointerDown:
                // Returning here leaves the event at the front of the queue, since it is popped
                // only after the switch. For a down and up pushed together, this frame applies the
                // down and the next frame starts with the up.
                if (!once("pointer")) return;
                pointerDown_ = pointerHeld_ = true;
                pointerPosition_ = e.position;
                ApplyTouch(0, TouchPhase::Began, e.position);
                break;
            case K::PointerMove:
                // Moves are not limited per frame; the last position wins. Without a held button
                // the pointer moves but no touch is made.
                pointerPosition_ = e.position;
                if (pointerHeld_) ApplyTouch(0, TouchPhase::Moved, e.position);
                break;
            case K::PointerUp:
                if (!once("pointer")) return;
                pointerUp_ = true;
                pointerHeld_ = false;
                pointerPosition_ = e.position;
                ApplyTouch(0, TouchPhase::Ended, e.position);
                break;
            case K::KeyDown:
                if (!once("key" + e.key)) return;
                // keysDown_ lasts for this frame, while keysHeld_ keeps the key until its KeyUp
                // arrives.
                keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case K::KeyUp:
                if (!once("key" + e.key)) return;
                keysUp_.insert(e.key);
                keysHeld_.erase(e.key);
                break;
            case K::TouchDown:
                if (!once(fingerId)) return;
                ApplyTouch(e.fingerId, TouchPhase::Began, e.position);
                break;
            case K::TouchMove:
                ApplyTouch(e.fingerId, TouchPhase::Moved, e.position);
                break;
            case K::Scroll:
                // Scroll and text add up over the frame instead of being held back.
                scrollDelta_ += e.position;
                break;
            case K::Text:
                typed_ += e.key;
                break;
            case K::TouchUp:
            case K::TouchCancel:
                if (!once(fingerId)) return;
                ApplyTouch(e.fingerId,
                           e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled,
                           e.position);
                break;
        }
        // e refers to the front element, so the pop must come last. Events held back are not
        // recorded until the frame that applies them.
        applied_.push_back(queue_.front());
        queue_.pop_front();
    }
}

namespace {
// Looked up on every call, so the static functions follow whichever runtime is current.
InputState& Current() {
    return Runtime::Current().GetInput();
}
}  // namespace

bool Input::GetMouseButtonDown() {
    return Current().GetMouseButtonDown();
}
bool Input::GetMouseButton() {
    return Current().GetMouseButton();
}
bool Input::GetMouseButtonUp() {
    return Current().GetMouseButtonUp();
}
Vector2 Input::MousePosition() {
    return Current().MousePosition();
}
int Input::TouchCount() {
    return Current().TouchCount();
}
// The index is not checked and must lie from 0 to TouchCount() - 1. The reference points into the
// touch list, which the next Sample changes, so copy the touch to keep it longer.
const Touch& Input::GetTouch(int index) {
    return Current().GetTouch(index);
}
bool Input::GetKeyDown(const std::string& key) {
    return Current().GetKeyDown(key);
}
bool Input::GetKey(const std::string& key) {
    return Current().GetKey(key);
}
bool Input::GetKeyUp(const std::string& key) {
    return Current().GetKeyUp(key);
}

}  // namespace Engine
