/*
 * Checks what coins buy and how long a shared-replay bonus lasts. The upgrade tests load a small
 * price table into an UpgradeManager and let PlayerLoader raise levels against it, comparing level
 * and coins afterwards. The bonus tests step a real GameManager through its states while
 * RewardsManager keeps the active reward in memory and in the preferences, which is what lets it
 * survive a restart. Both fixtures build their managers on a fresh runtime before the tests use
 * them.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/RewardsManager.h"
#include "game/data/UpgradeManager.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
using GameStates = Tallowmere::TallowmereConstants::GameStates;

// The prices in a row belong to levels 1 to 5 in order, so the first basePower price, 100, buys
// level 1. The fatal assertion on the parsed rows keeps a failed parse from being dereferenced.
struct Upgrades : DataTest {
    UpgradeManager* prices = nullptr;
    void SetUp() override {
        DataTest::SetUp();
        prices = &runtime->CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
        std::string error;
        auto rows = ParseUpgradeCosts(
            R"({"numSlams": [10,20,30,40,50], "pickerFrequency": [1,1,1,1,1],
                "pickerExplosion": [1,1,1,1,1], "holeFrequency": [1,1,1,1,1],
                "holeReward": [1,1,1,1,1], "basePower": [100,200,300,400,500]})",
            error);
        ASSERT_TRUE(rows) << error;
        prices->SetUpgradeCosts(std::move(*rows));
        PlayerLoader::Load();
    }
    // Needs an existing entry for the key, as the lookup result is dereferenced unchecked.
    Upgrade& Level(GameUpgrades key) { return *PlayerLoader::Instance().GetUpgradeByStat(key); }
};

// Going from level 4 to 5 takes the price of level 5, 500, and not the 400 of the level being
// left.
TEST_F(Upgrades, ALevelCostsThePriceOfTheLevelItReaches) {
    PlayerLoader::Player()->Coins = 1000;
    Level(GameUpgrades::basePower).Level = 4;
    PlayerLoader::Instance().UpgradeStat(GameUpgrades::basePower);
    EXPECT_EQ(Level(GameUpgrades::basePower).Level, 5);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 500);
    EXPECT_EQ(UpgradeManager::Instance(), prices);
    EXPECT_EQ(prices->GetUpgradeCost(GameUpgrades::numSlams, 3), 30);
}

TEST_F(Upgrades, ALevelWithoutAPriceRowIsFree) {
    std::vector<UpgradeCost> rows = prices->UpgradeCosts();
    std::erase_if(rows, [](const UpgradeCost& r) {
        return r.UpgradeLevel.UpgradeKey == GameUpgrades::numSlams && r.UpgradeLevel.Level == 1;
    });
    prices->SetUpgradeCosts(rows);
    // Fewer coins than the 10 the removed row asked for, so the upgrade can succeed only if the
    // missing row counts as free.
    PlayerLoader::Player()->Coins = 5;
    PlayerLoader::Instance().UpgradeStat(GameUpgrades::numSlams);
    EXPECT_EQ(Level(GameUpgrades::numSlams).Level, 1);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 5);
}

// A missing entry is not created on demand, and a missing manager refuses the upgrade. That
// differs from a missing row in an existing table, which makes the level free.
TEST_F(Upgrades, NothingHappensWithoutAnEntryOrWithoutThePriceTable) {
    PlayerLoader::Player()->Coins = 1000;
    // Taken before the erase: the count that must remain if no entry is added back.
    const std::size_t others = PlayerLoader::Player()->Upgrades.size() - 1;
    std::erase_if(PlayerLoader::Player()->Upgrades,
                  [](const Upgrade& u) { return u.UpgradeKey == GameUpgrades::holeReward; });
    PlayerLoader::Instance().UpgradeStat(GameUpgrades::holeReward);
    EXPECT_EQ(PlayerLoader::Player()->Upgrades.size(), others);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 1000);

    Engine::Destroy(prices->GetGameObject());
    // Steps the runtime so that the manager is gone before the next upgrade is tried.
    runtime->Step();
    PlayerLoader::Instance().UpgradeStat(GameUpgrades::basePower);
    EXPECT_EQ(Level(GameUpgrades::basePower).Level, 0);  // not free: refused
    EXPECT_EQ(PlayerLoader::Player()->Coins, 1000);
}

// The bonus set by a shared replay, driven by the real game state.
struct Bonus : DataTest {
    GameManager* game = nullptr;
    RewardsManager* rewards = nullptr;
    // Each pair holds the new reward first and the one it replaced second.
    std::vector<std::pair<RewardTypes, RewardTypes>> events;

    void SetUp() override {
        DataTest::SetUp();
        Build();
    }
    // Used for the first start and for each restart. The listener is attached before the step, so
    // it would also record an event raised while the reward is being restored.
    void Build() {
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        rewards = &runtime->CreateObject("RewardsManager").AddComponent<RewardsManager>();
        rewards->OnRewardSet.Listen([this](RewardTypes active, RewardTypes previous) {
            events.emplace_back(active, previous);
        });
        runtime->Step();  // Start: attach and restore
    }
    // Quit the app and start it again: only the preferences file survives.
    void Restart() {
        // The old runtime goes first, then the preferences are read again, so nothing held in
        // memory carries over. Both manager pointers are stale from here until Build sets them
        // again.
        runtime.reset();
        Engine::PlayerPrefs::Reload();
        runtime = std::make_unique<Engine::Runtime>();
        Build();
    }
    void Run(std::initializer_list<GameStates> states) {
        for (const GameStates s : states)
            game->SetGameState(s);
    }
    // A reward is stored under its enum name. Counting all four names shows whether a replaced
    // reward left its key behind.
    static int StoredKeys() {
        int n = 0;
        for (const char* key : {"none", "rainbow", "mascot", "coins"})
            n += Engine::PlayerPrefs::HasKey(key);
        return n;
    }
};

TEST_F(Bonus, APickIsNeverNoneReplacesTheOldOneAndIsStored) {
    std::set<RewardTypes> seen;
    RewardTypes last = RewardTypes::none;
    for (int i = 0; i < 200; ++i) {
        const RewardTypes picked = rewards->SetRandomReward();
        ASSERT_NE(picked, RewardTypes::none);
        seen.insert(picked);
        EXPECT_EQ(rewards->ActiveReward(), picked);
        EXPECT_EQ(events.back(), std::make_pair(picked, last));
        EXPECT_EQ(StoredKeys(), 1);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(Xml::EnumName(picked))), 1);
        last = picked;
    }
    // With none ruled out, the three remaining rewards must all have turned up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(LogCount("REWARDS MANAGER -- active reward: "), 200);
}

// The reward is picked after a run has ended, so the Reset that follows must not clear it: no run
// has been played with it yet. The next Results raises the count to 1, and the Reset after that
// clears both the reward and its stored key.
TEST_F(Bonus, ABonusLastsTheNextRunAndIsClearedAfterIt) {
    Run({GameStates::Menu, GameStates::Swing, GameStates::Ball, GameStates::Results});
    const RewardTypes picked = rewards->SetRandomReward();  // shared during Results
    Run({GameStates::Reset, GameStates::Swing, GameStates::Ball});
    EXPECT_EQ(rewards->ActiveReward(), picked);
    Run({GameStates::Results});
    EXPECT_EQ(rewards->RunsWithActiveReward(), 1);
    EXPECT_EQ(rewards->ActiveReward(), picked);  // still paying out this run's coins
    const std::size_t eventsBefore = events.size();
    Run({GameStates::Reset});
    EXPECT_EQ(rewards->ActiveReward(), RewardTypes::none);
    EXPECT_FALSE(rewards->IsRewardActive());
    EXPECT_EQ(StoredKeys(), 0);
    EXPECT_EQ(events.size(), eventsBefore);  // clearing raises nothing
}

TEST_F(Bonus, QuittingDuringTheBonusRunGivesItOneMoreFullRun) {
    Run({GameStates::Menu, GameStates::Swing, GameStates::Ball, GameStates::Results});
    const RewardTypes picked = rewards->SetRandomReward();
    Run({GameStates::Reset, GameStates::Swing});
    Restart();
    EXPECT_EQ(rewards->ActiveReward(), picked);
    // The interrupted run never reached Results, so it does not count and the restored reward
    // still has a full run ahead.
    EXPECT_EQ(rewards->RunsWithActiveReward(), 0);
    Run({GameStates::Menu, GameStates::Swing, GameStates::Ball, GameStates::Results});
    EXPECT_EQ(rewards->ActiveReward(), picked);
    // Going to the menu after Results clears the bonus just as Reset does.
    Run({GameStates::Menu});
    EXPECT_EQ(rewards->ActiveReward(), RewardTypes::none);
    // A second restart shows that the stored reward was cleared too, not just the one in memory.
    Restart();
    EXPECT_EQ(rewards->ActiveReward(), RewardTypes::none);
}

}  // namespace
}  // namespace Gorsefield
