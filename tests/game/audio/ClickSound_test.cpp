/*
 * Clicks a button and flips a toggle that both carry a click sound, and records what the sound
 * manager reports as played. The listener is attached after the first step, so the list holds just
 * what the clicks and flips cause.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/ButtonSound.h"
#include "game/audio/ToggleSound.h"

namespace Gorsefield::Testing {
namespace {

using SN = SoundName;

TEST_F(SoundTest, ButtonsClickOnEveryPressAndTogglesOnlyWhenTurnedOn) {
    Engine::GameObject& buttonObject = runtime->CreateObject("PlayButton");
    auto& button = buttonObject.AddComponent<Engine::Button>();
    AddClickSound(buttonObject);
    auto& toggle = runtime->CreateObject("MusicToggle").AddComponent<Engine::Toggle>();
    auto& toggleSound = toggle.GetGameObject().AddComponent<ToggleSound>();
    toggleSound.clickSound = SN::SFX_GAME_CART_HIT;
    runtime->Step();

    std::vector<SN> played;
    sounds->OnSoundPlayed.Listen([&played](SN name) { played.push_back(name); });
    button.Click();
    button.Click();
    EXPECT_EQ(played, (std::vector<SN>{SN::SFX_UI_BUTTON_CONFIRM, SN::SFX_UI_BUTTON_CONFIRM}));
    // The second press does not cut off the first: both copies are playing in the pool.
    EXPECT_EQ(PoolPlaying(SN::SFX_UI_BUTTON_CONFIRM), 2);

    played.clear();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    toggle.Click();  // on again
    // Three changes, on, off and on, make two sounds, since turning off is silent.
    EXPECT_EQ(played, (std::vector<SN>{SN::SFX_GAME_CART_HIT, SN::SFX_GAME_CART_HIT}));
}

}  // namespace
}  // namespace Gorsefield::Testing
