#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// One moment of a first launch, played with the pointer and with a gamepad only. The pad's
// d-pad presses move the focus while the pointer's script waits, so both press on the same
// frames and the two runs can be compared whole.
struct Step {
    const char* pointer;
    const char* pad;  // null: the same as the pointer's
};

const Step kSteps[] = {
    {"wait-state Menu\nwait 0.5\n", nullptr},
    // Close the first launch's how-to, open it again from the menu, and back.
    {"press BackButton\n",
     "pad b\npad dpdown\npad dpdown\npad dpright\npad dpright\npad dpright\n"},
    {"wait 0.5\npress HowToButton\nwait 0.5\n", "wait 0.5\npad a\nwait 0.5\n"},
    {"press BackButton\n", "pad b\npad dpup\n"},
    {"wait 0.5\npress PlayButton\nwait-state Swing\nwait 1.3\n",
     "wait 0.5\npad a\nwait-state Swing\nwait 1.3\n"},
    // The meter, a slam in flight and a hold that stops the ball.
    {"tap\nwait-state Ball\nwait 2\ntap\nwait 0.5\nhold 3.5\nwait-state Results\nwait 1\n",
     "pad a\nwait-state Ball\nwait 2\npad a\nwait 0.5\npad a 3.5\nwait-state Results\nwait 1\n"},
    // Hit again, then home.
    {"press ReplayButton\nwait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 1\n",
     "pad a\nwait-state Swing\nwait 1.3\npad a\nwait-state Results\nwait 0.9\n"
     "pad dpdown\npad dpleft\nwait 0.1\n"},
    {"press MenuButton\nwait-state Menu\nwait 2\n", "pad a\nwait-state Menu\nwait 2\n"},
    // The quit question: asked, declined with the back key, asked again and answered yes.
    // A mouse has no way to ask it but the keyboard.
    {"key Escape\nwait 0.5\nkey Escape\nwait 0.5\nkey Escape\nwait 0.5\nwait 0.1\n",
     "pad b\nwait 0.5\npad b\nwait 0.5\npad b\nwait 0.5\npad dpleft\nwait 0.1\n"},
    {"wait 0.1\npress QuitYesButton\nwait 5\nquit\n",
     "pad dpleft\nwait 0.1\npad a\nwait 5\nquit\n"},
};

std::string Script(bool pad) {
    std::string script;
    for (const Step& s : kSteps)
        script += pad && s.pad ? s.pad : s.pointer;
    return script;
}

nlohmann::json Play(const std::string& script, const char* name) {
    Testing::ScratchFolder scratch(name);
    std::string text;
    EXPECT_EQ(Testing::RunFirstLaunch(scratch, script, 1, text), kExitOk) << text;
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "data" / "Player"));
    return nlohmann::json::parse(text);
}

TEST(GamepadScenario, APadAloneDoesEverythingThePointerDoesOnTheSameFrames) {
    nlohmann::json pointer = Play(Script(false), "pointer");
    nlohmann::json pad = Play(Script(true), "pad");

    // Both went through every screen and ended at the quit question's yes, not at the end of
    // the script.
    for (const nlohmann::json* r : {&pointer, &pad}) {
        EXPECT_FALSE((*r)["script"]["finished"].get<bool>());
        EXPECT_TRUE((*r)["script"]["errors"].empty()) << (*r)["script"].dump();
    }
    std::string path;
    for (const auto& s : pad["states"])
        path += s["to"].get<std::string>() + " ";
    EXPECT_EQ(path, "Menu Swing Ball Results Reset Swing Ball Results Reset Menu ");
    std::string menus;
    for (const auto& m : pad["menus"])
        menus += m["menu"].get<std::string>() + " ";
    EXPECT_EQ(menus,
              "MainMenu HowTo MainMenu HowTo MainMenu Fanfare Results Fanfare Results "
              "MainMenu ");

    // The same drives, screens, coins and times. The pointer's back button clicks where the
    // pad's back key closes the how-to silently, as Escape does.
    nlohmann::json pointerSounds = nlohmann::json::array();
    int backClicks = 0;
    for (const auto& s : pointer["sounds"]) {
        if (s["name"] == "SFX_UI_BUTTON_DECLINE" && s["time"].get<double>() < 5.5)
            ++backClicks;
        else
            pointerSounds.push_back(s);
    }
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(pad["sounds"], pointerSounds);
    for (nlohmann::json* r : {&pointer, &pad}) {
        r->erase("script");
        r->erase("sounds");
    }
    EXPECT_EQ(pad, pointer);
}

}  // namespace
}  // namespace Gorsefield
