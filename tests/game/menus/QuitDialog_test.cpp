#include "game/menus/QuitDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Paths.h"
#include "game/core/InputManager.h"
#include "game/data/DeviceProfile.h"
#include "game/data/PlayerLoader.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using Testing::MenuGameTest;
using MT = MenuTypes;

struct QuitDialogTest : MenuGameTest {
    QuitDialog& Dialog() const { return *QuitDialog::Instance(); }
    bool Pressable(const char* name) const { return Engine::PressButtonNamed(*runtime, name); }
};

TEST_F(QuitDialogTest, TheBackKeyAtTheMainMenuAsksAndTheBackKeyOrNoTakesTheQuestionBack) {
    StartGame(false);
    Key("Escape");
    ASSERT_TRUE(Dialog().IsOpen());
    EXPECT_TRUE(runtime->Find("QuitYesButton")) << "the question is on screen";
    // Under the question nothing answers: not the main menu's buttons, not its play area.
    EXPECT_FALSE(Pressable("ShopButton"));
    EXPECT_FALSE(Pressable("PlayButton"));
    Key("Escape");
    EXPECT_FALSE(Dialog().IsOpen());

    Key("Escape");
    Press("QuitNoButton");
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_FALSE(Engine::Application::IsQuitting());
    // The menu works again, and the back key in a sub-menu only goes back.
    Press("ShopButton");
    Key("Escape");
    EXPECT_EQ(Menus().CurrentMenu()->MenuType, MT::MainMenu);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(State(), GameStates::Menu);
}

TEST_F(QuitDialogTest, KeysAloneAnswerAndYesSavesTheProfileAndThePreferencesThenQuits) {
    StartGame(false);
    // Return with nothing picked gives the safe answer.
    Key("Escape");
    Key("Return");
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_FALSE(Engine::Application::IsQuitting());

    fs::remove(DeviceProfile::File());
    fs::remove(Engine::Paths::PersistentDataPath() / "prefs.json");
    Key("Escape");
    // The first arrow picks the default answer; the next one can only reach the other.
    Key("Right");
    Key("Left");
    Key("Return");
    EXPECT_TRUE(Engine::Application::IsQuitting());
    EXPECT_EQ(runtime->GetApplication().exitCode, 0);
    PlayerLoader::FinishSaves();  // as the game's end does before the process exits
    EXPECT_TRUE(fs::exists(DeviceProfile::File()));
    EXPECT_TRUE(fs::exists(Engine::Paths::PersistentDataPath() / "prefs.json"));
}

TEST_F(QuitDialogTest, InARoundTheBackKeyDoesNotAskAndAnOpenQuestionTakesTheTaps) {
    StartGame(false);
    Press("PlayButton");
    ASSERT_EQ(State(), GameStates::Swing);
    Key("Escape");
    EXPECT_FALSE(Dialog().IsOpen());

    // The window's close button asks in a round too; the meter must not hear the answer.
    int taps = 0;
    InputManager::Instance()->OnClick.Listen([&taps] { ++taps; });
    Dialog().Open();
    Wait(0.5);
    Key("Space");
    EXPECT_FALSE(Dialog().IsOpen()) << "Space answered no";
    EXPECT_EQ(taps, 0);
    Key("Space");
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Gorsefield
