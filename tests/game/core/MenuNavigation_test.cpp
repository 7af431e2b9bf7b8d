/*
 * Drives the menus by button presses, the back key and game states, then checks the current menu,
 * the stack of menus to return to and which screens are open. A table of step scripts covers plain
 * navigation, restarting the game for each case; the other tests cover the saved first-launch
 * flag, repeated presses, resets that empty the stack and the lock on hidden screens. Each test
 * starts the game before it asks for a menu, and work put off to a later frame is given time by
 * stepping or waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/MainMenuController.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::MenuGameTest;
using MT = MenuTypes;

struct StackCase {
    const char* name;
    bool firstLaunch;
    // Run in order, each an action and its target, such as "press ShopButton" or "key Escape"; an
    // empty list checks the state right after the start.
    std::vector<std::string> steps;
    MT current;
    // Holds only the menus beneath the current one: with the shop opened from the main menu,
    // current is Shop and this is just MainMenu.
    std::vector<MT> stack;
    std::string open;  // the one screen showing
};

// Joins the names so that a failed comparison prints readable text. Every name is followed by a
// space, so a stack of one reads "Results " and an empty stack gives an empty string.
std::string Names(const std::vector<MT>& stack) {
    std::string s;
    for (MT t : stack)
        s += std::string(ToString(t)) + " ";
    return s;
}

TEST_F(MenuGameTest, MenuStackAndBackKey) {
    const std::vector<StackCase> cases{
        {"first launch opens the how-to over the menu",
         true,
         {},
         MT::HowTo,
         {MT::MainMenu},
         "HowToMenuController"},
        {"back from the first how-to",
         true,
         {"key Escape"},
         MT::MainMenu,
         {},
         "MainMenuController"},
        {"a returning player gets the menu", false, {}, MT::MainMenu, {}, "MainMenuController"},
        {"shop", false, {"press ShopButton"}, MT::Shop, {MT::MainMenu}, "ShopMenuController"},
        {"settings",
         false,
         {"press SettingsButton"},
         MT::Settings,
         {MT::MainMenu},
         "SettingsMenuController"},
        {"how-to", false, {"press HowToButton"}, MT::HowTo, {MT::MainMenu}, "HowToMenuController"},
        {"rewards",
         false,
         {"press RewardsButton"},
         MT::DailyRewards,
         {MT::MainMenu},
         "DailyRewardsController"},
        {"trophies",
         false,
         {"press TrophiesButton"},
         MT::Trophies,
         {MT::MainMenu},
         "TrophyController"},
        {"the back button",
         false,
         {"press TrophiesButton", "press BackButton"},
         MT::MainMenu,
         {},
         "MainMenuController"},
        {"a second back is ignored",
         false,
         {"press ShopButton", "key Escape", "key Escape"},
         MT::MainMenu,
         {},
         "MainMenuController"},
        {"back key then back button",
         false,
         {"press SettingsButton", "key Escape", "press ShopButton", "press BackButton"},
         MT::MainMenu,
         {},
         "MainMenuController"},
        {"all six buttons work after the first how-to",
         true,
         {"key Escape", "press ShopButton", "key Escape", "press SettingsButton", "key Escape",
          "press HowToButton", "key Escape", "press RewardsButton", "key Escape",
          "press TrophiesButton"},
         MT::Trophies,
         {MT::MainMenu},
         "TrophyController"},
        {"the back key on the main menu keeps it (it asks whether to quit)",
         false,
         {"key Escape"},
         MT::MainMenu,
         {},
         "MainMenuController"},
        {"play", false, {"press PlayButton"}, MT::Fanfare, {MT::MainMenu}, "FanfareMenu"},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a restart, the stack and open screens of one case would carry over into the
        // next.
        Restart();
        StartGame(c.firstLaunch);
        for (const std::string& step : c.steps)
            Do(step);
        ASSERT_NE(Menus().CurrentMenu(), nullptr);
        EXPECT_EQ(Menus().CurrentMenu()->MenuType, c.current);
        EXPECT_EQ(Names(Menus().PreviousMenus()), Names(c.stack));
        // Comparing the whole list also catches a screen that failed to close, since it would add
        // a second name.
        EXPECT_EQ(OpenScreens(), std::vector<std::string>{c.open});
    }
}

TEST_F(MenuGameTest, FirstLaunchIsRememberedOnDisk) {
    StartGame();
    EXPECT_EQ(Menus().CurrentMenu()->MenuType, MT::HowTo);
    // Reading the prefs again is the point here: a value that was set in memory but never saved
    // would otherwise pass.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tallowmere::TallowmereConstants::GAME_LAUNCH_FIRST_TIME),
              1);
}

TEST_F(MenuGameTest, PlayStartsTheGameOnceHoweverOftenItIsPressed) {
    StartGame(false);
    std::vector<GameStates> changes;
    // Listening begins after the start, so only changes caused by the presses are recorded.
    GameManager::Instance()->OnStateChanged.Listen(
        [&](GameStates current, GameStates) { changes.push_back(current); });
    // Three presses in one frame, then more while the menu closes.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "PlayButton"));
    runtime->Step();
    // The result of this press is left unchecked, because only its effect on the game state
    // matters.
    Engine::PressButtonNamed(*runtime, "PlayButton");
    Wait(0.5);
    EXPECT_EQ(changes, std::vector<GameStates>{GameStates::Swing});
}

TEST_F(MenuGameTest, AResetClearsTheStackAndTheNextMenuListensOnce) {
    StartGame(false);
    // The results screen is not part of the menus yet; a bare one stands in.
    Engine::GameObject& results = runtime->CreateObject("ResultsMenuController");
    auto& resultsMenu = results.AddComponent<MenuController>();
    resultsMenu.MenuType = MT::Results;
    Menus().SetMenu(&resultsMenu);
    Press("PlayButton");
    GameManager& game = *GameManager::Instance();
    game.SetGameState(GameStates::Results);
    game.ResetToState(GameStates::Swing);  // a replay
    Wait(0.5);
    // Pressing play had put MainMenu on the stack; finding Results alone shows that the reset
    // emptied it.
    EXPECT_EQ(Names(Menus().PreviousMenus()), "Results ");
    game.ResetToState(GameStates::Menu);  // then home
    Wait(0.5);
    EXPECT_TRUE(Menus().PreviousMenus().empty());
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainMenuController"});

    auto* main = dynamic_cast<MainMenuController*>(Menus().Menu(MT::MainMenu));
    ASSERT_NE(main, nullptr);
    // The main menu has been opened twice by now. A handler added at each opening without removing
    // the earlier one would make the count 2, and one press would then act twice.
    for (const Engine::Event<>* e : {&main->OnPlay, &main->OnShop, &main->OnSettings,
                                     &main->OnHowTo, &main->OnRewards, &main->OnTrophies})
        EXPECT_EQ(e->ListenerCount(), 1u);
    Press("ShopButton");
    EXPECT_EQ(Menus().CurrentMenu()->MenuType, MT::Shop);
}

TEST_F(MenuGameTest, BackInTheFrameOfAResetFindsNothingToReturnTo) {
    StartGame(false);
    Press("ShopButton");
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "BackButton"));
    // No frame runs between the press and this reset, so the way back has to cope with a stack
    // that was emptied after the button was pressed.
    GameManager::Instance()->SetGameState(GameStates::Reset);  // empties the stack
    runtime->Step();
    EXPECT_TRUE(Menus().PreviousMenus().empty());
    EXPECT_TRUE(OpenScreens().size() <= 1u);  // the shop still closing, nothing opening
    GameManager::Instance()->SetGameState(GameStates::Menu);
    Wait(0.5);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"MainMenuController"});
}

TEST_F(MenuGameTest, HiddenScreensLockTheirButtons) {
    StartGame(false);
    MenuController* main = Menus().Menu(MT::MainMenu);
    EXPECT_FALSE(main->ButtonLock());
    Press("ShopButton");
    EXPECT_TRUE(main->ButtonLock());
    // Clicked while closed (as a script could), the main menu raises nothing.
    auto* mainMenu = dynamic_cast<MainMenuController*>(main);
    int raised = 0;
    mainMenu->OnTrophies.Listen([&] { ++raised; });
    // Calling the handler directly goes round the button itself, so the screen's own lock has to
    // stop the event.
    mainMenu->OnTrophiesClicked();
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace Gorsefield
