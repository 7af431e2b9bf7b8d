// The back key over the replay list closes the list, not the game.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/QuitDialog.h"
#include "game/menus/ReplayListController.h"

namespace Gorsefield {
namespace {

struct ReplayListBackTest : Testing::MenuGameTest {
    void TearDown() override {
        Engine::Settings::Set("replay_recording", "");
        Testing::MenuGameTest::TearDown();
    }
};

TEST_F(ReplayListBackTest, TheBackKeyClosesTheReplayListBeforeAskingToQuit) {
    Engine::Settings::Set("replay_recording", "on");
    StartGame(false);
    auto* list = runtime->FindObjectOfType<ReplayListController>(true);
    ASSERT_NE(list, nullptr);
    if (!Engine::PressButtonNamed(*runtime, "MainMenuController/EveryplayButton"))
        GTEST_SKIP() << "this machine cannot record replays";
    Wait(0.6);
    ASSERT_TRUE(list->IsOpen());

    Key("Escape");
    EXPECT_FALSE(list->IsOpen());
    EXPECT_FALSE(QuitDialog::Instance()->IsOpen());
    Key("Escape");  // now at the main menu itself
    EXPECT_TRUE(QuitDialog::Instance()->IsOpen());
}

}  // namespace
}  // namespace Gorsefield
