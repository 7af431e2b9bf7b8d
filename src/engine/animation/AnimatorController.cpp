/*
 * Builds animator controllers from JSON and checks them before they can be played. Loading reads
 * the file and hands the document to the parser, which fills parameters, states with their clips,
 * and transitions, then runs Validate on the whole. The parsing steps report failure by returning
 * false or null with a message in the shared error string, and the first failure ends the parse,
 * so a half-built controller is not returned. Logging is left to the file loader.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

namespace Engine {

using nlohmann::json;

// The first state of that name wins, and -1 means none. Callers use the result as an index into
// states, so they have to test for a negative value first.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorState MakeState(std::string name, float length, std::vector<AnimationTrack> tracks,
                        bool loop) {
    AnimatorState s;
    // The clip takes its copy of the name first, because the next line moves the string away.
    s.clip.name = name;
    s.name = std::move(name);
    s.clip.length = length;
    s.clip.loop = loop;
    s.clip.tracks = std::move(tracks);
    return s;
}

// Besides checking, this sorts the keys and events of every clip, which sampling relies on, so a
// controller built in code needs it too. An empty default state passes, since the animator then
// starts in the first one.
bool AnimatorController::Validate(std::string& error) {
    for (AnimatorState& s : states)
        s.clip.Normalize();
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        error = "default state \"" + defaultState + "\" is not a state";
        return false;
    }
    // An undeclared parameter would read as false at run time, so a misspelt name could leave a
    // transition stuck or always open; it is rejected here instead.
    const auto declared = [this](const std::string& p) {
        return std::any_of(parameters.begin(), parameters.end(),
                           [&](const AnimatorParameter& q) { return q.name == p; });
    };
    for (const AnimatorTransition& t : transitions) {
        // An empty source means any state, while the target must always exist.
        if ((!t.from.empty() && FindState(t.from) < 0) || FindState(t.to) < 0) {
            error = "transition \"" + t.from + "\" -> \"" + t.to + "\" names a missing state";
            return false;
        }
        for (const AnimatorCondition& c : t.conditions) {
            if (!declared(c.parameter)) {
                error = "transition to \"" + t.to + "\" tests undeclared parameter \"" +
                        c.parameter + "\"";
                return false;
            }
        }
    }
    return true;
}

namespace {

// Gives null for a missing key, and also when the value is not an object, because find then
// returns end. The pointer refers into the document and is good only while that is alive and
// unchanged.
const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A value of the wrong type is treated like a missing one: a speed given as text yields the
// fallback, not an error.
float NumberOr(const json& object, const char* key, float fallback) {
    const json* v = Member(object, key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string TextOr(const json& object, const char* key, std::string fallback = {}) {
    const json* v = Member(object, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Appends to the clip only after all keys have parsed: one track normally, four for a color. The
// kind of each key's value decides whether it becomes a number or a text key.
bool ParseTrack(const json& j, AnimationClip& clip, std::string& error) {
    if (!j.is_object()) {
        error = "a track is not an object";
        return false;
    }
    AnimationTrack track;
    track.path = TextOr(j, "path");
    track.property = TextOr(j, "property");
    if (track.property.empty()) {
        error = "a track has no property";
        return false;
    }
    const json* keys = Member(j, "keys");
    if (!keys || !keys->is_array() || keys->empty()) {
        error = "track \"" + track.property + "\" has no keys";
        return false;
    }
    // A color is split into one number track per channel, so "SpriteRenderer.color" becomes
    // "SpriteRenderer.color.r" and so on, and playback needs no color type.
    const bool color = EndsWith(track.property, ".color");
    std::vector<AnimationTrack> channels;
    if (color) {
        for (const char* c : {".r", ".g", ".b", ".a"}) {
            AnimationTrack channel;
            channel.path = track.path;
            channel.property = track.property + c;
            channels.push_back(std::move(channel));
        }
    }
    for (const json& k : *keys) {
        const json* value = k.is_object() ? Member(k, "value") : nullptr;
        if (!value) {
            error = "a key of \"" + track.property + "\" has no value";
            return false;
        }
        const float time = NumberOr(k, "time", 0.0f);
        Easing::Ease ease = Easing::Ease::Linear;
        // Without an ease name the key stays linear; an unknown name fails the track.
        if (const std::string name = TextOr(k, "ease");
            !name.empty() && !Easing::FromName(name, ease)) {
            error = "unknown ease \"" + name + "\"";
            return false;
        }
        if (color) {
            if (!value->is_array() || value->size() != 4 ||
                !std::all_of(value->begin(), value->end(),
                             [](const json& v) { return v.is_number(); })) {
                error = "a key of \"" + track.property + "\" is not [r, g, b, a]";
                return false;
            }
            // A key [1, 0.5, 0, 1] at time 2 adds 1 to the red track, 0.5 to green, 0 to blue and
            // 1 to alpha, all at time 2 with the same ease.
            for (std::size_t c = 0; c < 4; ++c)
                channels[c].floats.push_back({time, (*value)[c].get<float>(), ease});
        } else if (value->is_number()) {
            track.floats.push_back({time, value->get<float>(), ease});
        } else if (value->is_boolean()) {
            // Booleans always step, whatever ease the key names. With false at 0 and true at 2, a
            // linear ramp would pass 0.5 at time 1 and switch "active" on a second early.
            track.floats.push_back({time, value->get<bool>() ? 1.0f : 0.0f, Easing::Ease::Step});
        } else if (value->is_string()) {
            track.texts.push_back({time, value->get<std::string>()});
        } else {
            error = "a key of \"" + track.property + "\" has a value of no known kind";
            return false;
        }
    }
    // The animator treats a track with any text key as text, so numbers mixed in would be ignored.
    if (!track.floats.empty() && !track.texts.empty()) {
        error = "track \"" + track.property + "\" mixes numbers and texts";
        return false;
    }
    if (color) {
        for (auto& c : channels)
            clip.tracks.push_back(std::move(c));
    } else {
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

bool ParseClip(const json& j, const std::string& stateName, AnimationClip& clip,
               std::string& error) {
    clip.name = TextOr(j, "name", stateName);
    // A negative length becomes 0, which makes the clip last until its last key or event.
    clip.length = std::max(0.0f, NumberOr(j, "length", 0.0f));
    const json* loop = Member(j, "loop");
    clip.loop = loop && loop->is_boolean() && loop->get<bool>();
    if (const json* tracks = Member(j, "tracks")) {
        if (!tracks->is_array()) {
            error = "tracks of \"" + stateName + "\" are not a list";
            return false;
        }
        for (const json& t : *tracks) {
            if (!ParseTrack(t, clip, error)) return false;
        }
    }
    if (const json* events = Member(j, "events")) {
        if (!events->is_array()) {
            error = "events of \"" + stateName + "\" are not a list";
            return false;
        }
        for (const json& e : *events) {
            AnimationEvent event;
            if (e.is_object()) {
                event.time = NumberOr(e, "time", 0.0f);
                event.function = TextOr(e, "function");
                event.stringParameter = TextOr(e, "string");
                event.floatParameter = NumberOr(e, "float", 0.0f);
            }
            // An entry that is not an object still has its empty function name here, so this check
            // rejects it as well.
            if (event.function.empty()) {
                error = "an event of \"" + stateName + "\" names no function";
                return false;
            }
            clip.events.push_back(std::move(event));
        }
    }
    return true;
}

// Each member becomes one condition and all must hold: {"moving": true, "grounded": false} needs
// moving on and grounded off. The transition's target must already be set, as the message names
// it.
bool ParseConditions(const json& when, AnimatorTransition& t, std::string& error) {
    if (!when.is_object()) {
        error = "conditions of the transition to \"" + t.to + "\" are not an object";
        return false;
    }
    for (const auto& [name, value] : when.items()) {
        if (!value.is_boolean()) {
            error = "condition \"" + name + "\" is not true or false";
            return false;
        }
        t.conditions.push_back({name, value.get<bool>()});
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const json& document,
                                                                  std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    if (const json* params = Member(document, "parameters")) {
        if (!params->is_object()) {
            error = "parameters are not an object";
            return nullptr;
        }
        // A parameter whose value is not a boolean is still declared and starts as false.
        for (const auto& [name, value] : params->items())
            controller->parameters.push_back({name, value.is_boolean() && value.get<bool>()});
    }
    const json* states = Member(document, "states");
    if (!states || !states->is_array() || states->empty()) {
        error = "no states";
        return nullptr;
    }
    for (const json& s : *states) {
        AnimatorState state;
        state.name = s.is_object() ? TextOr(s, "name") : std::string{};
        if (state.name.empty()) {
            error = "a state has no name";
            return nullptr;
        }
        // Transitions and Play find states by name, so a second state of the same name could not
        // be reached.
        if (controller->FindState(state.name) >= 0) {
            error = "state \"" + state.name + "\" is declared twice";
            return nullptr;
        }
        state.speed = NumberOr(s, "speed", 1.0f);
        // The clip is optional; a state without one has no tracks and no length.
        if (const json* clip = Member(s, "clip");
            clip && !ParseClip(*clip, state.name, state.clip, error))
            return nullptr;
        controller->states.push_back(std::move(state));
    }
    controller->defaultState = TextOr(document, "defaultState");
    if (const json* transitions = Member(document, "transitions")) {
        if (!transitions->is_array()) {
            error = "transitions are not a list";
            return nullptr;
        }
        for (const json& j : *transitions) {
            AnimatorTransition t;
            if (j.is_object()) {
                t.from = TextOr(j, "from");
                t.to = TextOr(j, "to");
                // An exit time counts in clip lengths: 0.5 waits for the middle of the clip, 2 for
                // two full laps. Without a number here the transition waits on its conditions
                // alone.
                if (const json* exit = Member(j, "exitTime"); exit && exit->is_number()) {
                    t.hasExitTime = true;
                    t.exitTime = exit->get<float>();
                }
                if (const json* when = Member(j, "when"); when && !ParseConditions(*when, t, error))
                    return nullptr;
            }
            // An entry that is not an object is added with an empty target, which Validate then
            // refuses because no state has an empty name.
            controller->transitions.push_back(std::move(t));
        }
    }
    // Runs last because transitions may name any state or parameter, wherever it stands in the
    // document.
    if (!controller->Validate(error)) return nullptr;
    return controller;
}

// Returns null after logging when the file cannot be read or its content is rejected, so callers
// have to expect null.
std::shared_ptr<const AnimatorController> LoadAnimatorController(
    const std::filesystem::path& file) {
    json document;
    if (const auto read = JsonFile::Read(file, document); !read) {
        Log::Error("ANIMATOR - cannot read animator controller " + read.error);
        return nullptr;
    }
    std::string error;
    auto controller = ParseAnimatorController(document, error);
    if (!controller) Log::Error("ANIMATOR - animator controller " + file.string() + ": " + error);
    return controller;
}

}  // namespace Engine
