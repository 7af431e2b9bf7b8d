/*
 * Drives the results screen's controller on hand-made widgets and checks the texts it shows, the
 * coins it credits and the game state it leaves for. A test places the ball, reports the stop with
 * or without a flag reward, then calls Show, which works out the coins and adds them to the
 * player. Ad rewards, shares and button clicks follow on the open screen, and Hide readies it for
 * the next one. Simulated time from RunFor carries the count-up, the open lock and the timed
 * notice, so the lengths of the waits matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/course/GolfBallController.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LongestDrive.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/ResultsMenuController.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield::Testing {
namespace {

using GameStates = GameManager::GameStates;

// A results screen with every widget it drives, a ball on the tee at x = 0 and a game manager
// in the results state.
struct ResultsMenuTest : DataTest {
    // SetUp fills these three from objects created in the runtime, so they are good only until the
    // runtime is torn down; the fixture does not delete them.
    ResultsMenuController* screen = nullptr;
    GolfBallController* ball = nullptr;
    GameManager* game = nullptr;
    // The same widgets the screen is given. Tests read results from here rather than looking
    // objects up by name.
    ResultsMenuParts parts;

    // The image on the button and the label on its child give it two graphics, so a test can see
    // that dimming a button reaches its children as well.
    Engine::Button& MakeButton(const std::string& name, Engine::GameObject& root) {
        Engine::GameObject& o = runtime->CreateObject(name, &root.GetTransform());
        o.AddComponent<Engine::Image>();
        runtime->CreateObject(name + "Text", &o.GetTransform()).AddComponent<Engine::TextLabel>();
        return o.AddComponent<Engine::Button>();
    }
    Engine::TextLabel& MakeLabel(const std::string& name, Engine::GameObject& root) {
        return runtime->CreateObject(name, &root.GetTransform()).AddComponent<Engine::TextLabel>();
    }
    Engine::GameObject& MakeObject(const std::string& name, Engine::GameObject& root) {
        return runtime->CreateObject(name, &root.GetTransform());
    }

    // The base SetUp comes first because everything below needs its runtime and data folder. The
    // player profile is created before the screen, which credits coins to it. The Results state is
    // set last, once the screen has its parts and its ball and one frame has run.
    void SetUp() override {
        DataTest::SetUp();
        // At 50 frames a second a frame is 0.02 s, fine enough for waits such as 0.4 s and 0.2 s
        // to fall clearly on either side of the half-second lock.
        runtime->GetApplication().targetFrameRate = 50;
        PlayerLoader::CreatePlayerData("results").Coins = 0;
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        runtime->CreateObject("RewardsManager").AddComponent<RewardsManager>();
        ball = &runtime->CreateObject("GolfBall").AddComponent<GolfBallController>();

        Engine::GameObject& root = runtime->CreateObject("ResultsMenuController");
        parts.replayButton = &MakeButton("ReplayButton", root);
        parts.menuButton = &MakeButton("MenuButton", root);
        parts.adButton = &MakeButton("AdButton", root);
        parts.everyplayButton = &MakeButton("EveryplayButton", root);
        parts.closeRewardsButton = &MakeButton("CloseRewardsButton", root);
        parts.distanceText = &MakeLabel("Distance", root);
        parts.bestText = &MakeLabel("Best", root);
        parts.coinDistanceText = &MakeLabel("CoinDistance", root);
        parts.coinFlagText = &MakeLabel("CoinFlag", root);
        parts.coinTotalText = &MakeLabel("CoinTotal", root);
        parts.adLoader = &MakeObject("AdLoader", root);
        parts.adsNoConnection = &MakeObject("NoConnection", root);
        parts.adsNoConnection->SetActive(false);
        parts.doubleCoinsActive = &MakeObject("DoubleCoins", root);
        // The order gives rainbow index 0, mascot 1 and coins 2. All three objects are named
        // "Icon", so the rewards panel test tells them apart by these indexes; change both
        // together.
        for (RewardTypes reward : {RewardTypes::rainbow, RewardTypes::mascot, RewardTypes::coins})
            parts.rewardIcons.push_back({reward, &MakeObject("Icon", root)});
        Engine::GameObject& panel = MakeObject("RewardsPanel", root);
        parts.rewardsAnimator =
            &panel.AddComponent<Engine::Animator>(std::vector<std::string>{"Play", "Stop"});
        parts.rewardsDescription = &panel.AddComponent<Engine::LocalizedTerm>();

        screen = &root.AddComponent<ResultsMenuController>();
        screen->SetParts(parts);
        screen->SetGolfBall(ball);
        runtime->Step();
        game->SetGameState(GameStates::Results);
    }

    // Where the ball stops for `yards` shown yards from the tee.
    void DriveTo(float yards) { ball->GetTransform().SetPosition({yards / 0.2095f, 0.0f, 0.0f}); }
    int Coins() const { return PlayerLoader::Player()->Coins; }
    static std::string Text(const Engine::WeakRef<Engine::TextLabel>& label) {
        return label->Text();
    }
};

TEST_F(ResultsMenuTest, OpeningShowsTheDriveAndCreditsItsCoinsOnce) {
    PlayerLoader::Player()->LongestDrive = 1000.0f;  // 191.6 shown yards
    PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)->Level = 2;
    // DriveTo turns shown yards into a position, here 100 / 0.2095 or about x = 477.3. That is
    // short of the 191.6 record, so the best text must keep the old figure.
    DriveTo(100.0f);
    screen->HandleBallStopped(FlagRewardData{50});
    screen->Show();

    EXPECT_EQ(Text(parts.distanceText), "100");
    EXPECT_EQ(Text(parts.bestText), "191.6");
    // 100 yards make 125 coins and the 50-coin flag at level 2 makes 90. Their sum, 215, must be
    // both the total shown and the amount added to the empty purse.
    EXPECT_EQ(Text(parts.coinDistanceText), "125");
    EXPECT_EQ(Text(parts.coinFlagText), "90");
    EXPECT_EQ(Text(parts.coinTotalText), "215");
    EXPECT_FALSE(parts.doubleCoinsActive->ActiveSelf());
    EXPECT_FALSE(parts.adLoader->ActiveSelf());
    EXPECT_EQ(Coins(), 215);
    EXPECT_EQ(screen->ConsecutiveBallHits(), 1);

    // The ball left the hole again: no flag coins; a drive with no hole event keeps none.
    screen->Hide();
    screen->HandleBallStopped(FlagRewardData{50});
    // The later stop replaces the earlier one: the 50 just reported must not survive a stop that
    // carries no flag reward.
    screen->HandleBallStopped(std::nullopt);
    screen->Show();
    EXPECT_EQ(Text(parts.coinFlagText), "0");
    screen->Hide();
    screen->Show();
    EXPECT_EQ(Text(parts.coinFlagText), "0");
    // Each opening credits its own drive. The ball has not moved, so the second and third openings
    // add 125 each, without flag coins, to the first 215.
    EXPECT_EQ(Coins(), 215 + 125 + 125);
}

// The drive that sets the record is the best drive to the tenth, here, on the main menu and in
// the saved profile: its 290.0 internal yards converted back would read 55.6.
TEST_F(ResultsMenuTest, ANewBestDriveShowsExactlyTheDriveThatSetIt) {
    // Here the stop goes to the player manager, which records the best drive, and not to the
    // screen. The screen takes the distance from the ball it was given.
    auto& manager = runtime->CreateObject("PlayerManager").AddComponent<PlayerManager>();
    manager.SetGolfBall(ball);
    runtime->Step();
    // This position shows 265.1311 * 0.2095 = 55.54, so 55.5. The three assertions below hold the
    // example to numbers where the two ways of reaching the shown yards disagree; without that
    // disagreement the test would prove nothing.
    ball->GetTransform().SetPosition({265.1311f, 0.0f, 0.0f});
    ASSERT_FLOAT_EQ(ball->GetBallDistance(), 290.0f);
    ASSERT_FLOAT_EQ(ball->GetBallYardsExternal(), 55.5f);
    ASSERT_EQ(ShownYardsOf(290.0f), 55.6f);

    manager.HandleBallStopped(BallStoppedState::normal);
    runtime->Step();  // the round completes in a routine
    screen->Show();
    EXPECT_EQ(Text(parts.distanceText), "55.5");
    EXPECT_EQ(Text(parts.bestText), "55.5");
    EXPECT_EQ(MainMenuController::BestDriveText(PlayerLoader::Player()), "55.5");
    EXPECT_FLOAT_EQ(PlayerLoader::Player()->LongestDrive, 290.0f);  // still internal yards

    // Dropping the loaded player and reading the profile again shows that 55.5 outlives the
    // session. Working it out again from the stored 290.0 would give 55.6.
    PlayerLoader::ResetInstance();
    PlayerLoader::Load();
    ASSERT_NE(PlayerLoader::Player(), nullptr);
    EXPECT_EQ(MainMenuController::BestDriveText(PlayerLoader::Player()), "55.5");
}

// A ball placed at x = 1e10 showed a total of -2147483648; after an ad the count-up must not
// wrap either.
TEST_F(ResultsMenuTest, ABallFarDownTheCourseShowsTheMostCoinsRatherThanADebt) {
    const std::string most = std::to_string(std::numeric_limits<int>::max());
    // 1e10 * 0.2095 is about 2.1e9 yards, and at 1.25 coins a yard that is about 2.6e9, above the
    // largest int. Both the distance coins and the total have to stop there, even with 50 flag
    // coins to add.
    ball->GetTransform().SetPosition({1e10f, 0.0f, 0.0f});
    screen->HandleBallStopped(FlagRewardData{50});
    screen->Show();
    EXPECT_EQ(Text(parts.coinDistanceText), most);
    EXPECT_EQ(Text(parts.coinTotalText), most);
    EXPECT_GT(Coins(), 0);

    // The first wait looks at the total in the middle of the count-up, the second after it has
    // ended, 1.1 s in. The flag still goes from 50 to 100 while the capped numbers stay put.
    screen->HandleAdReward();
    runtime->RunFor(0.3);
    EXPECT_EQ(Text(parts.coinTotalText), most);
    runtime->RunFor(0.8);
    EXPECT_EQ(Text(parts.coinDistanceText), most);
    EXPECT_EQ(Text(parts.coinFlagText), "100");
    EXPECT_EQ(Text(parts.coinTotalText), most);
    EXPECT_GT(Coins(), 0);
}

// Two doublings stack. The drawn bonus turns 125 + 90 = 215 into 430 and leaves the parts as they
// are; the ad then takes each shown number to twice its value, giving 250, 180 and 860.
TEST_F(ResultsMenuTest, TheCoinsBonusDoublesTheTotalAndAnAdCountsEverythingUpToTwice) {
    PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)->Level = 2;
    // The draw is random, so it is repeated until the coins bonus comes up. This has to happen
    // before Show, which reads the bonus when it works out the total.
    while (RewardsManager::Instance()->SetRandomReward() != RewardTypes::coins) {
    }
    DriveTo(100.0f);
    screen->HandleBallStopped(FlagRewardData{50});
    screen->Show();
    EXPECT_EQ(Text(parts.coinDistanceText), "125");
    EXPECT_EQ(Text(parts.coinFlagText), "90");
    EXPECT_EQ(Text(parts.coinTotalText), "430");
    EXPECT_TRUE(parts.doubleCoinsActive->ActiveSelf());
    EXPECT_EQ(Coins(), 430);

    screen->HandleAdReward();
    screen->HandleAdReward();  // a second reward on the same screen is ignored
    // The ad's 430 coins are credited at once, before the numbers on screen have begun to move.
    // Two rewards counted would have made 1290.
    EXPECT_EQ(Coins(), 860);
    EXPECT_FALSE(parts.adButton->Interactable());
    // A used ad button is dimmed as a whole, its label along with its image, not only made
    // unpressable.
    for (const Engine::Graphic* g :
         parts.adButton->GetGameObject().GetComponentsInChildren<Engine::Graphic>(true))
        EXPECT_FLOAT_EQ(g->Tint().a, 0.4f);

    // Halfway the numbers are on their way; after the second every one has arrived.
    runtime->RunFor(0.5);
    EXPECT_TRUE(screen->Updating());
    EXPECT_GT(screen->ShownTotalCoins(), 430);
    EXPECT_LT(screen->ShownTotalCoins(), 860);
    // 0.5 s and 0.6 s make 1.1 s, just past the one-second count-up, so the numbers must rest on
    // their exact end values.
    runtime->RunFor(0.6);
    EXPECT_FALSE(screen->Updating());
    EXPECT_EQ(Text(parts.coinDistanceText), "250");
    EXPECT_EQ(Text(parts.coinFlagText), "180");
    EXPECT_EQ(Text(parts.coinTotalText), "860");

    // The next screen takes an ad again.
    screen->Hide();
    EXPECT_TRUE(parts.adButton->Interactable());
    EXPECT_FLOAT_EQ(parts.adButton->GetGameObject().GetComponent<Engine::Image>()->Tint().a, 1.0f);
}

// Three rounds on the same screen: the first two leave by the replay button, which keeps the hit
// count, and the third stays open for the menu button, which clears it.
TEST_F(ResultsMenuTest, ButtonsWaitForTheOpenLockAndHomeRestartsTheHitCount) {
    for (int hit = 1; hit <= 3; ++hit) {
        screen->Show();
        EXPECT_EQ(screen->ConsecutiveBallHits(), hit);
        // Within half a second nothing leaves the screen.
        EXPECT_TRUE(parts.replayButton->Click());
        // The click itself is accepted, since the button stays pressable; it is the screen that
        // ignores it. That is why the checks after 0.4 s look at the state and the count.
        EXPECT_TRUE(parts.menuButton->Click());
        runtime->RunFor(0.4);
        EXPECT_EQ(game->State(), GameStates::Results);
        EXPECT_EQ(screen->ConsecutiveBallHits(), hit);
        // Now 0.6 s after opening, past the lock. The early clicks were dropped, not saved up, so
        // a new click is needed to leave.
        runtime->RunFor(0.2);
        if (hit < 3) {
            parts.replayButton->Click();
            runtime->RunFor(0.3);
            EXPECT_EQ(game->State(), GameStates::Swing);
            EXPECT_EQ(screen->ConsecutiveBallHits(), hit);
            game->SetGameState(GameStates::Results);
        }
    }
    // The count is cleared by the click itself, while the change to the menu state is only checked
    // 0.3 s later.
    parts.menuButton->Click();
    EXPECT_EQ(screen->ConsecutiveBallHits(), 0);
    runtime->RunFor(0.3);
    EXPECT_EQ(game->State(), GameStates::Menu);
}

TEST_F(ResultsMenuTest, WithoutAConnectionTheAdButtonOnlyShowsTheNoticeForTwoSeconds) {
    screen->Show();
    runtime->RunFor(0.6);
    parts.adButton->Click();
    EXPECT_TRUE(parts.adsNoConnection->ActiveSelf());
    // The second click comes 1.5 s into the two-second notice. At 2.1 s it must be gone; had the
    // click started it over, it would stay until 3.5 s.
    runtime->RunFor(1.5);
    parts.adButton->Click();  // already showing: it does not start over
    runtime->RunFor(0.6);
    EXPECT_FALSE(parts.adsNoConnection->ActiveSelf());
    // The ball is still on the tee, so the drive earned nothing, and a failed ad must neither pay
    // out nor use up the button.
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(parts.adButton->Interactable());
}

TEST_F(ResultsMenuTest, ADrawnBonusOpensTheRewardsPanelWithItsIconAndText) {
    // The icon number is an index into parts.rewardIcons, and -1 matches none of them. The row
    // without a reward must stay right after the coins row, because it expects that row's text to
    // be left in place.
    const struct {
        RewardTypes reward;
        const char* term;
        int icon;
    } cases[] = {
        {RewardTypes::rainbow, "MENU_REWARDS_RAINBOW_DESCRIPTION", 0},
        {RewardTypes::mascot, "MENU_REWARDS_MASCOT_DESCRIPTION", 1},
        {RewardTypes::coins, "MENU_REWARDS_COINS_DESCRIPTION", 2},
        {RewardTypes::none, "MENU_REWARDS_COINS_DESCRIPTION", -1},  // the text stays
    };
    for (const auto& c : cases) {
        // Closing first puts the animator's flags back, so each row has to raise Play by itself
        // instead of finding it left over from the row before.
        screen->OnRewardsClosed();
        screen->SetRewardData(c.reward, RewardTypes::none);
        EXPECT_EQ(parts.rewardsDescription->Term(), c.term);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(parts.rewardIcons[i].Icon->ActiveSelf(), i == c.icon) << c.term;
        EXPECT_TRUE(parts.rewardsAnimator->GetBool("Play"));
        EXPECT_FALSE(parts.rewardsAnimator->GetBool("Stop"));
    }
    parts.closeRewardsButton->Click();
    EXPECT_FALSE(parts.rewardsAnimator->GetBool("Play"));
    EXPECT_TRUE(parts.rewardsAnimator->GetBool("Stop"));
}

TEST_F(ResultsMenuTest, AShareGrantsOneBonusPerScreenAndTheShareButtonStaysHidden) {
    EXPECT_FALSE(parts.everyplayButton->GetGameObject().ActiveSelf());
    screen->Show();
    EXPECT_FALSE(parts.everyplayButton->GetGameObject().ActiveSelf());

    screen->HandleVideoShared();
    const RewardTypes drawn = RewardsManager::Instance()->ActiveReward();
    EXPECT_NE(drawn, RewardTypes::none);
    EXPECT_TRUE(parts.rewardsAnimator->GetBool("Play"));
    EXPECT_FALSE(parts.everyplayButton->Interactable());
    // The panel is closed before the second share so that Play is down; if it then stays down, no
    // second bonus was opened on this screen.
    screen->OnRewardsClosed();
    screen->HandleVideoShared();
    EXPECT_FALSE(parts.rewardsAnimator->GetBool("Play"));
}

}  // namespace
}  // namespace Gorsefield::Testing
