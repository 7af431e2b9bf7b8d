/*
 * Turns the curtain tuning into the clips and transitions that show and hide the loading and reset
 * looks. ReadCurtainMotion lays the file's values over the defaults, and CurtainController builds
 * the states from that motion. Two booleans then steer the states: setting one brings its look in,
 * clearing it sends the look away. The tracks address objects by path below the animator's own
 * object, so the names used here must match those of the built objects.
 */
#include "game/scenes/CurtainAnimation.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"
#include "game/scenes/TuningJson.h"

namespace Gorsefield {

using Engine::AnimationTrack;
using Engine::FloatTrack;
using Engine::Easing::Ease;
using Tallowmere::TallowmereConstants;

namespace {

// Above the top edge with the scalloped hem: the sheet's resting place while it is up.
constexpr float kDropAway = 1200.0f;
// Below the bottom edge: where the loading sky falls to.
constexpr float kLoadingAway = -1120.0f;

std::string Under(const char* look, const char* part) {
    return std::string(look) + "/" + part;
}

// A zero or negative time would put a state's first and last keys at the same moment or in reverse
// order, so the fallback replaces it.
float Positive(float seconds, float fallback) {
    return seconds > 0.0f ? seconds : fallback;
}

// Which look is on; every state names both, so any state cleans up after any other.
std::vector<AnimationTrack> Looks(float loading, float reset) {
    return {FloatTrack("active", {{0.0f, loading}}, kLoadingScreen),
            FloatTrack("active", {{0.0f, reset}}, kResetScreen)};
}

std::vector<AnimationTrack> With(std::vector<AnimationTrack> tracks,
                                 std::vector<AnimationTrack> more) {
    // Both lists came in by value, so moving the tracks out of this one leaves the caller's own
    // list alone.
    for (AnimationTrack& t : more)
        tracks.push_back(std::move(t));
    return tracks;
}

}  // namespace

CurtainMotion ReadCurtainMotion(const nlohmann::json& tuning) {
    using TuningJson::Section;
    using TuningJson::Value;
    // Starts with the struct's defaults, and each read passes the field itself as the fallback.
    CurtainMotion m;
    const auto& loading = Section(tuning, "loading");
    const auto& reset = Section(tuning, "reset");
    m.loadingShowSeconds = Value(loading, "showSeconds", m.loadingShowSeconds);
    m.loadingHideSeconds = Value(loading, "hideSeconds", m.loadingHideSeconds);
    m.busyRise = Value(loading, "busyRise", m.busyRise);
    m.resetDropSeconds = Value(reset, "dropSeconds", m.resetDropSeconds);
    m.resetLiftSeconds = Value(reset, "liftSeconds", m.resetLiftSeconds);
    m.spinnerDegreesPerSecond = Value(tuning, "spinnerDegreesPerSecond", m.spinnerDegreesPerSecond);
    return m;
}

std::shared_ptr<const Engine::AnimatorController> CurtainController(const CurtainMotion& m) {
    const float show = Positive(m.loadingShowSeconds, 0.01f);
    const float hide = Positive(m.loadingHideSeconds, 0.01f);
    const float drop = Positive(m.resetDropSeconds, 0.01f);
    const float lift = Positive(m.resetLiftSeconds, 0.01f);
    // These come out as "LoadingScreen/Busy" and "ResetScreen/Drop".
    const std::string busy = Under(kLoadingScreen, kCurtainBusy);
    const std::string sheet = Under(kResetScreen, kResetDrop);

    auto c = std::make_shared<Engine::AnimatorController>();
    c->parameters = {{TallowmereConstants::LOADING_TRIGGER, false},
                     {TallowmereConstants::RESET_TRIGGER, false}};
    c->defaultState = "Hidden";
    // Key times scale with the state's length: with show at 0.35 the whole loading look is opaque
    // at 0.21 s, while the spinner group takes the full 0.35 s. The hide states key active at 1 up
    // to 98% of their length, 0.49 s of 0.5, so the look stays visible while it moves away and
    // goes off at the end.
    c->states = {
        Engine::MakeState("Hidden", 0.0f, Looks(0.0f, 0.0f)),
        // The sky may already be there (the start-up scene's own); what rises is the spinner.
        Engine::MakeState(
            "LoadingShow", show,
            With(Looks(1.0f, 0.0f),
                 {FloatTrack("position.y", {{0.0f, 0.0f}}, kLoadingScreen),
                  FloatTrack("CanvasGroup.alpha", {{0.0f, 0.0f}, {show * 0.6f, 1.0f}},
                             kLoadingScreen),
                  FloatTrack("position.y", {{0.0f, -m.busyRise, Ease::CubicOut}, {show, 0.0f}},
                             busy),
                  FloatTrack("CanvasGroup.alpha", {{0.0f, 0.0f}, {show, 1.0f}}, busy)})),
        Engine::MakeState(
            "LoadingHide", hide,
            {FloatTrack("active", {{0.0f, 1.0f}, {hide * 0.98f, 1.0f}, {hide, 0.0f}},
                        kLoadingScreen),
             FloatTrack("active", {{0.0f, 0.0f}}, kResetScreen),
             FloatTrack("position.y", {{0.0f, 0.0f, Ease::CubicIn}, {hide, kLoadingAway}},
                        kLoadingScreen)}),
        Engine::MakeState(
            "ResetShow", drop,
            With(Looks(0.0f, 1.0f),
                 {FloatTrack("position.y", {{0.0f, kDropAway, Ease::CubicOut}, {drop, 0.0f}},
                             sheet)})),
        Engine::MakeState(
            "ResetHide", lift,
            {FloatTrack("active", {{0.0f, 0.0f}}, kLoadingScreen),
             FloatTrack("active", {{0.0f, 1.0f}, {lift * 0.98f, 1.0f}, {lift, 0.0f}}, kResetScreen),
             FloatTrack("position.y", {{0.0f, 0.0f, Ease::CubicIn}, {lift, kDropAway}}, sheet)}),
    };
    const char* loading = TallowmereConstants::LOADING_TRIGGER;
    const char* reset = TallowmereConstants::RESET_TRIGGER;
    // ResetShow also needs loading to be false, so with both booleans set its condition fails and
    // the one for LoadingShow holds. Nothing leads back to Hidden: both hide states end with the
    // two looks inactive, which gives the same picture.
    c->transitions = {
        {"", "LoadingShow", {{loading, true}}},
        {"LoadingShow", "LoadingHide", {{loading, false}}},
        {"", "ResetShow", {{reset, true}, {loading, false}}},
        {"ResetShow", "ResetHide", {{reset, false}}},
    };
    // A failed check is logged, and the controller is returned all the same.
    std::string error;
    if (!c->Validate(error)) Engine::Log::Error("LOADING MANAGER - curtain animation: " + error);
    return c;
}

}  // namespace Gorsefield
