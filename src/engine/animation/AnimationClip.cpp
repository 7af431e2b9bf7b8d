/*
 * Samples keyed tracks at a given time and works out how long a track or a clip lasts. Sampling
 * and durations take the first and last keys as the ends in time, so keys must be in time order.
 * Normalize puts them in that order and has to run before a clip built out of order is used.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

float AnimationTrack::Duration() const {
    float end = 0.0f;
    if (!floats.empty()) end = std::max(end, floats.back().time);
    if (!texts.empty()) end = std::max(end, texts.back().time);
    return end;
}

float AnimationTrack::SampleFloat(float time) const {
    if (floats.empty()) return 0.0f;
    // Times outside the keys hold the end values. Past these two checks the time lies strictly
    // between the first and last key, so the search below has a key on both sides.
    if (time <= floats.front().time) return floats.front().value;
    if (time >= floats.back().time) return floats.back().value;
    const auto next = std::upper_bound(floats.begin(), floats.end(), time,
                                       [](float t, const FloatKey& k) { return t < k.time; });
    const FloatKey& b = *next;
    const FloatKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // A step switches up to kClipTimeSlack early: with keys at 1 and 3 the span is 2, the slack
    // adds 0.00005 to u, and the second value shows from about 2.9999.
    if (a.ease == Easing::Ease::Step) return u + kClipTimeSlack / span >= 1.0f ? b.value : a.value;
    return Easing::Interpolate(a.ease, a.value, b.value, u);
}

const std::string* AnimationTrack::SampleText(float time) const {
    if (texts.empty()) return nullptr;
    const auto next = std::upper_bound(texts.begin(), texts.end(), time + kClipTimeSlack,
                                       [](float t, const TextKey& k) { return t < k.time; });
    return next == texts.begin() ? &texts.front().value : &(next - 1)->value;
}

float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const AnimationTrack& t : tracks)
        end = std::max(end, t.Duration());
    for (const AnimationEvent& e : events)
        end = std::max(end, e.time);
    return end;
}

void AnimationClip::Normalize() {
    for (AnimationTrack& t : tracks) {
        // Stable sorting keeps keys of equal time in the order given, so between the ends the
        // later of two such keys starts the next stretch.
        std::stable_sort(t.floats.begin(), t.floats.end(),
                         [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
        std::stable_sort(t.texts.begin(), t.texts.end(),
                         [](const TextKey& a, const TextKey& b) { return a.time < b.time; });
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

AnimationTrack FloatTrack(std::string property, std::vector<FloatKey> keys, std::string path) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = std::move(property);
    t.floats = std::move(keys);
    return t;
}

}  // namespace Engine
