/*
 * Runs a timed loop over the flag rewards while the component is enabled. Cycle calls Tint, waits,
 * then calls Advance; stopping the routine leaves _counter alone, which is how the next start
 * resumes.
 */
#include "game/menus/RewardsRainbowFlagController.h"

#include <string>

#include "game/course/FlagTier.h"
#include "game/data/FlagRewardCodex.h"

namespace Gorsefield {

namespace {
constexpr float kColourSeconds = 0.1f;
}

void RewardsRainbowFlagController::OnEnable() {
    _routine = StartRoutine(Cycle());
}

void RewardsRainbowFlagController::OnDisable() {
    StopRoutine(_routine);
    _routine = 0;
}

// The catalogue is read afresh each step: it may be reloaded while the routine waits.
bool RewardsRainbowFlagController::Tint() {
    const auto& rewards = FlagRewardCodex::Instance().FlagRewards;
    if (rewards.empty()) return false;  // no colours to show; the image keeps its own
    // A reload may have shortened the list: with _counter at 4 and three rewards left, the cycle
    // restarts at 0.
    if (_counter < 0 || _counter >= static_cast<int>(rewards.size())) _counter = 0;
    const Engine::Color colour = rewards[static_cast<std::size_t>(_counter)].FlagColour;
    if (Engine::Image* image = _sprite.Get()) image->SetColor(colour);
    if (Engine::TextLabel* label = _tierLabel.Get()) {
        const int tier = FlagColourTier(rewards, colour);
        // A colour without a positive tier clears the label, so no stale number remains.
        label->SetText(tier > 0 ? std::to_string(tier) : "");
    }
    return true;
}

void RewardsRainbowFlagController::Advance() {
    ++_counter;
    if (_counter >= static_cast<int>(FlagRewardCodex::Instance().FlagRewards.size())) _counter = 0;
}

Engine::Routine RewardsRainbowFlagController::Cycle() {
    while (_rainbowActive) {
        const bool tinted = Tint();
        co_await Engine::Seconds{kColourSeconds};
        // With an empty catalogue the place is kept, since Advance would reset it to 0.
        if (tinted) Advance();
    }
    co_await Engine::NextFrame{};
}

}  // namespace Gorsefield
