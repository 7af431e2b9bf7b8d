/*
 * Plays rounds through the real game state machine and checks how trophy statistics become tiers
 * and coins. AddStat collects numbers for the current run, reaching Results merges them into the
 * profile, and ClaimReward then pays out the tiers that were passed. The tests share the codex,
 * the two managers and the loaded profile that SetUp prepares, so SetUp must finish before a test
 * looks up an entry. Statistics go in after the change to Swing, because that change drops
 * whatever an earlier run left behind.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/ProfileCodec.h"
#include "game/data/TrophyManager.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
using GameStates = Tallowmere::TallowmereConstants::GameStates;

// Both lists are indexed 0 to 3, so each needs at least four values. The index is also cast to the
// tier's level, which makes list order the order Bronze, Silver, Gold, Platinum.
TrophyData Trophy(TrophyStat stat, std::vector<int> targets, std::vector<int> rewards) {
    TrophyData trophy;
    trophy.Stat = stat;
    for (int i = 0; i < 4; ++i) {
        TrophyTier tier;
        tier.Level = static_cast<TrophyLevels>(i);
        tier.Target = targets[static_cast<std::size_t>(i)];
        tier.Reward = rewards[static_cast<std::size_t>(i)];
        trophy.Tiers.push_back(tier);
    }
    return trophy;
}

// Targets 10, 40, 100, 250 on TotalPower; rewards 1, 20, 300, 4000.
struct Trophies : DataTest {
    GameManager* game = nullptr;
    TrophyManager* trophies = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        TrophyCodex codex;
        codex.Trophies = {Trophy(TrophyStat::TotalPower, {10, 40, 100, 250}, {1, 20, 300, 4000}),
                          Trophy(TrophyStat::ReplaysShared, {1, 2, 3, 4}, {5, 5, 5, 5})};
        TrophyCodex::SetInstance(std::move(codex));
        game = &runtime->CreateObject("GameManager").AddComponent<GameManager>();
        trophies = &runtime->CreateObject("TrophyManager").AddComponent<TrophyManager>();
        runtime->Step();
        PlayerLoader::Load();
    }
    // Dereferences the lookup without a check, so the profile must hold an entry for the
    // statistic. The reference points into the profile; look it up again after erasing entries or
    // loading another profile.
    TrophyProgress& Entry(TrophyStat stat) {
        return *PlayerLoader::Instance().GetTrophyProgress(stat);
    }
    // Relies on TotalPower being the first trophy in the codex that SetUp installs.
    const TrophyData& Data() { return TrophyCodex::Instance().Trophies[0]; }
    // Plays one whole run. The power is added after Swing, which starts a fresh run, and is merged
    // into the profile at Results.
    void Round(int power) {
        game->SetGameState(GameStates::Swing);
        trophies->AddStat(TrophyStat::TotalPower, power);
        game->SetGameState(GameStates::Ball);
        game->SetGameState(GameStates::Results);
    }
};

// A tier's own progress is the total minus the targets of the tiers before it, and not below zero.
// With 60, Silver has 60 - 10 = 50, Gold has 60 - 50 = 10, and Platinum, which starts after 150,
// has 0. The INT_MAX case checks that the subtraction holds at the top of the range.
TEST_F(Trophies, ProgressWithinATierCountsAfterTheTargetsBeforeIt) {
    TrophyProgress progress;
    struct Case {
        int progress;
        int bronze, silver, gold, platinum;
    };
    for (const Case c : {Case{0, 0, 0, 0, 0}, Case{9, 9, 0, 0, 0}, Case{60, 60, 50, 10, 0},
                         Case{400, 400, 390, 350, 250},
                         Case{INT_MAX, INT_MAX, INT_MAX - 10, INT_MAX - 50, INT_MAX - 150}}) {
        progress.Progress = c.progress;
        const int expected[] = {c.bronze, c.silver, c.gold, c.platinum};
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(PlayerLoader::GetActualProgress(
                          Data(), Data().Tiers[static_cast<std::size_t>(t)], progress),
                      expected[t])
                << c.progress << " tier " << t;
    }
}

TEST_F(Trophies, OneMergeCanPassSeveralTiersAndEachClaimPaysItsTier) {
    Round(60);
    TrophyProgress& entry = Entry(TrophyStat::TotalPower);
    EXPECT_EQ(entry.Progress, 60);
    // Bronze takes 10 and Silver 40, so 60 passes both and leaves 10 of the 100 that Gold needs.
    EXPECT_EQ(entry.ActiveLevel, TrophyLevels::Gold);
    // Despite its name, this level is the next tier to be claimed: it starts at Bronze with
    // nothing paid and moves on one tier with each claim.
    EXPECT_EQ(entry.LastClaimedLevel, TrophyLevels::Bronze);
    EXPECT_TRUE(PlayerLoader::Instance().CheckForUnclaimedRewards());
    EXPECT_TRUE(trophies->RunStats().empty());

    PlayerLoader::Instance().ClaimReward(TrophyStat::TotalPower, Data().Tiers[0]);
    PlayerLoader::Instance().ClaimReward(TrophyStat::TotalPower, Data().Tiers[1]);
    EXPECT_EQ(entry.LastClaimedLevel, TrophyLevels::Gold);
    // Bronze pays 1 and Silver 20.
    EXPECT_EQ(PlayerLoader::Player()->Coins, 21);
    EXPECT_FALSE(PlayerLoader::Instance().CheckForUnclaimedRewards());
    // Claims save the profile, and the progress merged earlier with them.
    const auto disk = DecodeProfile(Testing::ReadText(DeviceProfile::File()));
    EXPECT_EQ(disk->Coins, 21);
}

TEST_F(Trophies, PlatinumCompletesAndItsClaimSetsClaimedAll) {
    // The four targets add up to 400, so this total stops one short of completion.
    Round(399);
    TrophyProgress& entry = Entry(TrophyStat::TotalPower);
    EXPECT_EQ(entry.ActiveLevel, TrophyLevels::Platinum);
    EXPECT_FALSE(entry.Complete);  // 399 - 150 = 249, one short
    Round(1);
    EXPECT_TRUE(entry.Complete);
    EXPECT_EQ(entry.ActiveLevel, TrophyLevels::Platinum);
    for (int t = 0; t < 3; ++t)
        PlayerLoader::Instance().ClaimReward(TrophyStat::TotalPower,
                                             Data().Tiers[static_cast<std::size_t>(t)]);
    // Three claims bring the claimed level up to the active one. Equal levels normally mean
    // nothing is waiting, so a finished but unpaid Platinum has to be recognised by Complete
    // without ClaimedAll.
    EXPECT_EQ(entry.LastClaimedLevel, TrophyLevels::Platinum);
    EXPECT_TRUE(PlayerLoader::Instance().CheckForUnclaimedRewards());  // Platinum waits
    PlayerLoader::Instance().ClaimReward(TrophyStat::TotalPower, Data().Tiers[3]);
    EXPECT_TRUE(entry.ClaimedAll);
    // All four rewards: 1 + 20 + 300 + 4000.
    EXPECT_EQ(PlayerLoader::Player()->Coins, 4321);
    EXPECT_FALSE(PlayerLoader::Instance().CheckForUnclaimedRewards());
    Round(1000);
    EXPECT_EQ(entry.ActiveLevel, TrophyLevels::Platinum);
    // The total keeps counting after completion, 400 + 1000, while the level stays at Platinum.
    EXPECT_EQ(entry.Progress, 1400);
}

TEST_F(Trophies, UnclaimedRewardsAreWaitingOnlyWhileLevelsDifferOrPlatinumIsUnpaid) {
    struct Case {
        TrophyLevels active, claimed;
        bool complete, claimedAll, waiting;
    };
    using L = TrophyLevels;
    for (const Case c : {Case{L::Bronze, L::Bronze, false, false, false},
                         Case{L::Gold, L::Gold, false, false, false},
                         Case{L::Silver, L::Bronze, false, false, true},
                         Case{L::Platinum, L::Platinum, false, false, false},
                         Case{L::Platinum, L::Platinum, true, false, true},
                         Case{L::Platinum, L::Platinum, true, true, false}}) {
        // Resets each entry to its defaults, so that the PickerHits entry alone decides the
        // answer.
        for (TrophyProgress& t : PlayerLoader::Player()->TrophyStats)
            t = TrophyProgress{t.Stat};
        TrophyProgress& e = Entry(TrophyStat::PickerHits);
        e.ActiveLevel = c.active;
        e.LastClaimedLevel = c.claimed;
        e.Complete = c.complete;
        e.ClaimedAll = c.claimedAll;
        EXPECT_EQ(PlayerLoader::Instance().CheckForUnclaimedRewards(), c.waiting)
            << static_cast<int>(c.active) << static_cast<int>(c.claimed) << c.complete;
    }
}

TEST_F(Trophies, ARunAbandonedBeforeResultsAddsNothing) {
    game->SetGameState(GameStates::Swing);
    // 500 would complete the trophy if it leaked into the profile, as the targets add up to 400.
    trophies->AddStat(TrophyStat::TotalPower, 500);
    game->SetGameState(GameStates::Ball);
    game->SetGameState(GameStates::Menu);
    game->SetGameState(GameStates::Swing);  // the next round drops it
    game->SetGameState(GameStates::Ball);
    game->SetGameState(GameStates::Results);
    EXPECT_EQ(Entry(TrophyStat::TotalPower).Progress, 0);
}

TEST_F(Trophies, ASharedReplayCountsAtOnce) {
    Round(0);
    // The last argument merges the value at once, without waiting for another Results. The first
    // ReplaysShared target is 1, so one share already moves the level to Silver.
    trophies->AddStat(TrophyStat::ReplaysShared, 1, true);
    EXPECT_EQ(Entry(TrophyStat::ReplaysShared).Progress, 1);
    EXPECT_EQ(Entry(TrophyStat::ReplaysShared).ActiveLevel, TrophyLevels::Silver);
    EXPECT_TRUE(trophies->RunStats().empty());
}

TEST_F(Trophies, StatisticsWithoutATrophyOrAnEntryOnlyAccumulate) {
    std::erase_if(PlayerLoader::Player()->TrophyStats,
                  [](const TrophyProgress& t) { return t.Stat == TrophyStat::Swish; });
    game->SetGameState(GameStates::Swing);
    trophies->AddStat(TrophyStat::Swish, 2);
    trophies->AddStat(TrophyStat::Swish, 3);
    trophies->AddStat(TrophyStat::BallsHit, 7);
    // The two Swish values are summed in one run entry; BallsHit is the other.
    EXPECT_EQ(trophies->RunStats().size(), 2u);
    game->SetGameState(GameStates::Results);
    EXPECT_EQ(Entry(TrophyStat::Swish).Progress, 5);  // appended from the run
    EXPECT_EQ(Entry(TrophyStat::BallsHit).Progress, 7);
    // The test codex has no trophy for BallsHit, so there are no targets that could raise its
    // level.
    EXPECT_EQ(Entry(TrophyStat::BallsHit).ActiveLevel, TrophyLevels::Bronze);
    // Totals saturate instead of wrapping.
    Entry(TrophyStat::BallsHit).Progress = INT_MAX - 1;
    trophies->AddStat(TrophyStat::BallsHit, 5, true);
    EXPECT_EQ(Entry(TrophyStat::BallsHit).Progress, INT_MAX);
    // Without an entry for its statistic nothing was reached, so nothing is paid.
    std::erase_if(PlayerLoader::Player()->TrophyStats,
                  [](const TrophyProgress& t) { return t.Stat == TrophyStat::Plugged; });
    EXPECT_FALSE(PlayerLoader::Instance().ClaimReward(TrophyStat::Plugged, Data().Tiers[2]));
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
}

TEST_F(Trophies, AClaimPaysOncePerReachedTierWhateverTheTaps) {
    PlayerLoader& loader = PlayerLoader::Instance();
    // Nothing reached yet: no tier pays.
    for (const TrophyTier& tier : Data().Tiers)
        EXPECT_FALSE(loader.ClaimReward(TrophyStat::TotalPower, tier));
    // 15 passes Bronze's 10 and leaves 5 of the 40 for Silver.
    Round(15);  // Bronze reached, Silver not
    struct Tap {
        int tier;
        bool pays;
        int coins;
    };
    // The order of taps matters: Silver is refused both before and after Bronze is paid, and a
    // second tap on Bronze pays nothing.
    for (const Tap tap : {Tap{1, false, 0}, Tap{0, true, 1}, Tap{0, false, 1}, Tap{1, false, 1}})
        EXPECT_EQ(loader.ClaimReward(TrophyStat::TotalPower,
                                     Data().Tiers[static_cast<std::size_t>(tap.tier)]),
                  tap.pays)
            << "tier " << tap.tier;
    EXPECT_EQ(PlayerLoader::Player()->Coins, 1);
    EXPECT_EQ(Entry(TrophyStat::TotalPower).LastClaimedLevel, TrophyLevels::Silver);

    // Platinum pays once, then never again.
    Round(400);
    // The total is now 415, past the 400 for all tiers, so the remaining three pay in order: 1 +
    // 20 + 300 + 4000 = 4321.
    for (int t = 1; t < 4; ++t)
        EXPECT_TRUE(
            loader.ClaimReward(TrophyStat::TotalPower, Data().Tiers[static_cast<std::size_t>(t)]));
    EXPECT_FALSE(loader.ClaimReward(TrophyStat::TotalPower, Data().Tiers[3]));
    EXPECT_EQ(PlayerLoader::Player()->Coins, 4321);
}

}  // namespace
}  // namespace Gorsefield
