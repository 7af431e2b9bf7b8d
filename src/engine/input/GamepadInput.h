#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"

namespace Engine {

class Runtime;

// Turns game-controller states into key events named "Pad:" + SDL's button name ("Pad:a",
// "Pad:b", "Pad:start", "Pad:dpup"...). The left stick also presses the d-pad keys and the
// triggers press "Pad:lefttrigger" / "Pad:righttrigger", each with some hysteresis so a stick
// resting near the threshold does not chatter. Several pads act as one: a key is held while
// any pad holds it.
class GamepadKeys {
public:
    static constexpr int kButtons = 21;  // SDL_CONTROLLER_BUTTON_MAX in SDL 2.26

    struct Pad {
        int id = 0;
        std::array<bool, kButtons> buttons{};
        float leftX = 0.0f, leftY = 0.0f;               // -1..1, y down as SDL reports it
        float leftTrigger = 0.0f, rightTrigger = 0.0f;  // 0..1
    };

    // Key events for what changed since the last call; a pad that is gone releases its keys.
    std::vector<InputEvent> Update(const std::vector<Pad>& pads);
    bool Held(const std::string& key) const { return held_.contains(key); }

    static std::string ButtonKey(int button);
    // A button's or trigger's name as its key carries it after "Pad:" ("a", "dpup",
    // "righttrigger").
    static bool IsButtonName(std::string_view name);

private:
    // Stick up, down, left, right and the two triggers, per pad.
    using Latches = std::array<bool, 6>;
    std::map<int, Latches> latches_;
    std::set<std::string> held_;
};

// The runtime's game controllers through SDL's game controller API: SDL's own database plus
// an optional "gamecontrollerdb.txt" in the content folder (and SDL_GAMECONTROLLERCONFIG).
// Pads are polled before input sampling, so they need no window events; plugging and
// unplugging is noticed on the next frame. Headless runtimes leave real devices alone, so a
// scripted run never depends on what is plugged in.
class GamepadInput : public Subsystem {
public:
    // For the runtime current at that moment: real devices unless it is headless.
    GamepadInput();
    GamepadInput(Runtime& runtime, bool useDevices);
    ~GamepadInput() override;
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    bool UsesDevices() const { return sdlReady_; }
    int ConnectedCount() const { return static_cast<int>(pads_.size()); }
    std::vector<std::string> ConnectedNames() const;

    void OnInput() override;

private:
    struct Opened;
    void Detect();

    Runtime* runtime_;
    bool sdlReady_ = false;
    std::vector<std::unique_ptr<Opened>> pads_;
    GamepadKeys keys_;
};

}  // namespace Engine
