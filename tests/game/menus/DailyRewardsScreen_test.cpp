#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/support/LocalServers.h"
#include "engine/ui/EventSystem.h"
#include "game/data/DeviceProfile.h"
#include "game/data/PlayerLoader.h"
#include "game/menus/DailyRewardsController.h"
#include "game/menus/MenuTestSupport.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;

// The menus alone, without a database manager: the calendar takes the device clock at once
// (pinned to 2024-05-17, a 31-day May).
struct DailyRewardsScreenTest : MenuSceneTest {
    DailyRewardsController* screen = nullptr;

    void SetUp() override {
        MenuSceneTest::SetUp();
        PlayerLoader::CreatePlayerData("daily");
    }
    void Open(std::function<void(Engine::Runtime&, Engine::GameObject&)> extra = {}) {
        BuildScene(std::move(extra));
        OpenMainMenu();
        screen = runtime->FindObjectOfType<DailyRewardsController>(true);
        ASSERT_NE(screen, nullptr);
    }
    DailyRewardObject& Tile(int index) {
        return *screen->Tiles()[static_cast<std::size_t>(index)].Get();
    }
    Engine::Color Frame(int index) {
        return Tile(index).GetGameObject().GetComponent<Engine::Image>()->GetColor();
    }
};

TEST_F(DailyRewardsScreenTest, AClaimPaysOnceAndIsSavedEvenWhenTheScreenClosesAtOnce) {
    Open();
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "RewardsButton"));
    Wait(0.5);
    ASSERT_EQ(screen->Calendar().Claimable(), 0);
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    EXPECT_EQ(Frame(0), Engine::Color::Green());
    EXPECT_EQ(Frame(1), Engine::Color::White());
    EXPECT_EQ(Frame(4), yellow);
    EXPECT_EQ(Frame(30), yellow);  // the last day
    const int coins = Tile(0).RewardAmount();
    ASSERT_GT(coins, 0);

    // Two taps in one frame, then straight back out.
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "ClaimDay1"));
    Tile(0).OnClick();
    screen->OnRewardClaimed(coins);
    screen->OnBackClicked();
    EXPECT_EQ(Frame(0), Engine::Color::White());  // claimed: day 1 is no bonus day
    PlayerLoader::FinishSaves();                  // saves are written off the frame
    const std::optional<PlayerData> saved = DeviceProfile().Read();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Coins, coins);
    EXPECT_EQ(saved->MonthlyRewards, 1);
    EXPECT_EQ(saved->LastDailyReward.Day(), 17);
    Wait(0.5);

    // Reopened the same day: day 1 shows claimed, nothing opens.
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "RewardsButton"));
    Wait(0.5);
    EXPECT_FALSE(screen->Calendar().Claimable());
    EXPECT_TRUE(Tile(0).Claimed());
    EXPECT_FALSE(Engine::PressButtonNamed(*runtime, "ClaimDay2"));
    EXPECT_EQ(PlayerLoader::Player()->Coins, coins);
}

TEST_F(DailyRewardsScreenTest, LeavingWhileTheTimeIsFetchedOpensNothingLater) {
    // A backend that takes the request and never answers.
    ::Testing::RawServer silent;
    Engine::Settings::Set("server_time_host", silent.Url());
    Engine::Settings::Set("network_timeout_ms", "300");
    DatabaseManager* database = nullptr;
    Open([&database](Engine::Runtime& r, Engine::GameObject&) {
        database = &r.CreateObject("Database").AddComponent<DatabaseManager>();
    });
    int calendars = 0;
    screen->OnCalendarShown.Listen([&calendars](const DailyRewardCalendar&) { ++calendars; });
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "RewardsButton"));
    Wait(0.2);
    EXPECT_TRUE(screen->WaitingForTime());
    screen->OnBackClicked();
    Wait(0.5);
    EXPECT_FALSE(screen->WaitingForTime());

    // The fetch gives up and falls back; nobody is listening any more.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (database->FetchesRunning() > 0 && std::chrono::steady_clock::now() < end) {
        runtime->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(database->FetchesRunning(), 0);
    Wait(0.5);
    EXPECT_EQ(calendars, 0);
    EXPECT_EQ(MenuManager::Instance()->CurrentMenu()->MenuType, MenuTypes::MainMenu);
}

}  // namespace
}  // namespace Gorsefield
