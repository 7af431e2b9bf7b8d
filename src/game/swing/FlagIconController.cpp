/*
 * Paints a flag icon with the colour and tier number of its reward, or steps a rainbow flag
 * through the reward list. Show is the entry point: it ends a cycle left from before, picks one of
 * the two ways and starts the animation. Both ways go through ShowColour, so image and number
 * change together.
 */
#include "game/swing/FlagIconController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/FlagTier.h"
#include "game/data/FlagRewardCodex.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {
constexpr float kRainbowStepSeconds = 0.1f;
}

void FlagIconController::Awake() {
    _animator = GetComponent<Engine::Animator>();
}

void FlagIconController::OnCloned(const Engine::CloneMap& map) {
    _image = map.Map(_image.Get());
    _tierLabel = map.Map(_tierLabel.Get());
}

void FlagIconController::ShowColour(const Engine::Color& colour) {
    if (Engine::Image* image = _image.Get()) image->SetColor(colour);
    if (Engine::TextLabel* label = _tierLabel.Get()) {
        // The tier is found from the colour itself, so the number follows the rainbow steps; zero
        // or less blanks the label.
        const int tier = FlagColourTier(FlagRewardCodex::Instance().FlagRewards, colour);
        label->SetText(tier > 0 ? std::to_string(tier) : "");
    }
}

void FlagIconController::Show(const FlagRewardData* data, const Flag& f) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // An earlier Show may have left a cycle running, which would paint over the new colour.
    StopAllRoutines();
    if (f.Rainbow) {
        StartRoutine(RainbowCycle());
    } else if (data) {
        ShowColour(data->FlagColour);
    }
    if (Engine::Animator* animator = _animator.Get()) {
        animator->SetBool(TallowmereConstants::PLAY_TRIGGER, true);
        animator->SetBool(TallowmereConstants::STOP_TRIGGER, false);
    }
}

Engine::Routine FlagIconController::RainbowCycle() {
    // Deactivating the icon (back to its pool) ends the routine.
    while (GetGameObject().ActiveInHierarchy()) {
        const auto& rewards = FlagRewardCodex::Instance().FlagRewards;
        if (rewards.empty()) co_return;
        if (_counter < 0 || _counter >= static_cast<int>(rewards.size())) _counter = 0;
        ShowColour(rewards[static_cast<std::size_t>(_counter)].FlagColour);
        co_await Engine::Seconds{kRainbowStepSeconds};
        // Advancing after the wait means a stopped cycle resumes with the colour it last showed.
        _counter = (_counter + 1) % static_cast<int>(rewards.size());
    }
}

}  // namespace Gorsefield
