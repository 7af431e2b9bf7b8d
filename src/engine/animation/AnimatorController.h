#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

struct AnimatorParameter {
    std::string name;
    bool initial = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};

// A state that plays one clip of its own name.
AnimatorState MakeState(std::string name, float length, std::vector<AnimationTrack> tracks,
                        bool loop = false);

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// Taken when every condition holds (and, with an exit time, once the current state has played
// that fraction of its clip). An empty `from` means any state other than `to`. The animator
// takes the first transition that applies, in the order they are listed, at most one a frame.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// An animator's states, parameters and transitions as plain data, shared by every animator
// (and every copy of one) that plays it.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Entered when the animator first updates; empty means the first state.
    std::string defaultState;

    int FindState(const std::string& name) const;
    // Sorts every clip and checks that transitions name real states and declared parameters.
    bool Validate(std::string& error);
};

// Reads a controller from JSON:
//   { "parameters": { "Play": false },
//     "defaultState": "Hidden",
//     "states": [ { "name": "Show", "speed": 1,
//                   "clip": { "length": 0.5, "loop": false,
//                             "tracks": [ { "path": "Panel", "property": "position.y",
//                                           "keys": [ { "time": 0, "value": -5, "ease": "cubicOut"
//                                           },
//                                                     { "time": 0.5, "value": 0 } ] } ],
//                             "events": [ { "time": 0.3, "function": "Impact" } ] } } ],
//     "transitions": [ { "from": "Hidden", "to": "Show", "when": { "Play": true }, "exitTime": 1 }
//     ] }
// A key's value is a number, a text (sprite names) or, for a property ending in ".color", an
// array [r, g, b, a] that becomes four channel tracks. Null with `error` set when the document
// does not describe a controller.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& document,
                                                                  std::string& error);
// Logs one line naming the file when it is missing or broken, and returns null.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file);

}  // namespace Engine
