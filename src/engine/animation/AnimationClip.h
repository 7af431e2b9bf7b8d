#pragma once

#include <string>
#include <vector>

#include "engine/animation/Easing.h"

namespace Engine {

// Clip times are floats and frame times add up with rounding: a time this close to a key,
// an event or an exit time counts as having reached it.
inline constexpr float kClipTimeSlack = 1e-4f;

// A value at a time; `ease` shapes the way from this key to the next one.
struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    Easing::Ease ease = Easing::Ease::Linear;
};

// A discrete value (a sprite name) that holds from its time until the next key.
struct TextKey {
    float time = 0.0f;
    std::string value;
};

// One animated property of one object. `path` names a descendant of the animator's object
// ("Panel/Title"; empty for the object itself). Properties the animator applies itself:
// "position.x|y|z", "rotation", "scale.x|y|z" (all local) and "active" (on at 0.5 and above);
// any other name ("SpriteRenderer.color.a", "SpriteRenderer.sprite") goes through the
// runtime's AnimationBindings.
struct AnimationTrack {
    std::string path;
    std::string property;
    std::vector<FloatKey> floats;
    std::vector<TextKey> texts;

    float Duration() const;
    float SampleFloat(float time) const;
    // Null when the track has no text keys.
    const std::string* SampleText(float time) const;
};

// A track of number keys for `property` of the object at `path` (empty: the animator's own).
AnimationTrack FloatTrack(std::string property, std::vector<FloatKey> keys, std::string path = {});

// A named call at a time in a clip; the animator hands it to the handlers of `function`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
};

struct AnimationClip {
    std::string name;
    // 0 means "as long as its last key or event".
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float Length() const;
    // Sorts keys and events by time, so clips built in any order sample correctly.
    void Normalize();
};

}  // namespace Engine
