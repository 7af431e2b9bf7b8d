/*
 * Checks which values a club plays with, how power and reach follow from them, and when a swing
 * and a drive count as complete. The main fixture adds a club with three level entries and a
 * lookup of the run's trophy progress; a second one also builds the ball, to follow power from the
 * first stop to impact. Completion comes after a delay, so tests wait to just short of it and then
 * past it, or reset the player in between to cancel it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/course/GolfBallController.h"
#include "game/scenes/BallContent.h"
#include "game/swing/SwingTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::SwingTest;

struct PlayerManagerTest : SwingTest {
    // Three level entries, each with its own values.
    static GolfClubData Levelled(int level) {
        GolfClubData c = Club(100, 1, 1, "Assets/Resources/GolfClubs/club_copper_spoon.png");
        c.Name = "Copper Spoon";
        c.Power = 999;  // the record's own values, which the club in play does not use
        c.Accuracy = 9;
        c.Stages = 9;
        c.Level = level;
        c.UpgradeData.clear();
        // Each entry differs in every value, so a wrong pick shows: level 2 has power 200,
        // accuracy 2 and 3 stages.
        for (int i = 0; i < 3; ++i) {
            UpgradeData u;
            u.Level = i + 1;
            u.Power = 100 * (i + 1);
            u.Accuracy = i + 1;
            u.Stages = i + 2;
            c.UpgradeData.push_back(u);
        }
        return c;
    }
    int RunStat(TrophyStat stat) const {
        for (const TrophyProgress& p : trophies->RunStats())
            if (p.Stat == stat) return p.Progress;
        // A stat with no entry reads as no progress.
        return 0;
    }
};

TEST_F(PlayerManagerTest, EquipClubPlaysTheValuesOfTheClubsLevelEntry) {
    struct Case {
        int level;
        int power, accuracy, stages;
    };
    // Levels outside the entries take the nearest one: 0 plays the first, 7 the third. The active
    // club still keeps the level it came with.
    for (const Case& c : {Case{0, 100, 1, 2}, Case{1, 100, 1, 2}, Case{2, 200, 2, 3},
                          Case{3, 300, 3, 4}, Case{7, 300, 3, 4}}) {
        SCOPED_TRACE(c.level);
        // Stays empty if the event never fires, so the 999 check below also proves that it did.
        std::optional<int> selectedPower;
        const auto id =
            player->OnClubSelected.Listen([&](const GolfClubData& d) { selectedPower = d.Power; });
        player->EquipClub(Levelled(c.level));
        // The listener writes to a local of this pass, so it must be gone before the next club is
        // equipped.
        player->OnClubSelected.Unlisten(id);
        const GolfClubData& active = player->ActiveClub();
        EXPECT_EQ(active.Power, c.power);
        EXPECT_EQ(active.Accuracy, c.accuracy);
        EXPECT_EQ(active.Stages, c.stages);
        EXPECT_EQ(active.Level, c.level);
        EXPECT_EQ(active.Name, "Copper Spoon");
        EXPECT_EQ(active.AssetPath, "Assets/Resources/GolfClubs/club_copper_spoon.png");
        // Listeners get the record handed in, with its own values.
        EXPECT_EQ(selectedPower, 999);
    }
}

// With no entry to pick from, the record's own 999 power and 9 stages are played, and the log says
// so once.
TEST_F(PlayerManagerTest, AClubWithoutLevelEntriesPlaysWithItsOwnValues) {
    GolfClubData bare = Levelled(1);
    bare.UpgradeData.clear();
    player->EquipClub(bare);
    EXPECT_EQ(player->ActiveClub().Power, 999);
    EXPECT_EQ(player->ActiveClub().Stages, 9);
    EXPECT_EQ(LogCount("has no level steps"), 1);
}

TEST_F(PlayerManagerTest, StartUpEquipsTheProfilesClub) {
    // SetUp ran Init on a new profile: the starter club at level 1.
    EXPECT_EQ(player->ActiveClub().Name, "Old Hickory");
    EXPECT_EQ(player->ActiveClub().Power, 400);
    EXPECT_EQ(player->ActiveClub().Stages, 1);
}

TEST_F(PlayerManagerTest, BasePowerAndReachGrowWithTheBasePowerUpgrade) {
    player->EquipClub(Club(100, 1, 3));
    EXPECT_EQ(player->GetGolferBasePower(), 25);
    PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::basePower)->Level = 2;
    EXPECT_EQ(player->GetGolferBasePower(), 75);
    EXPECT_EQ(player->GetGolferMaxPower(), 225);
    // Power 225 times 1.09361 is 246.06, given as 246 whole yards.
    EXPECT_EQ(player->GetGolferMaxYards(), 246);
}

TEST_F(PlayerManagerTest, RoundCompletionRecordsTheDriveThenCompletesASecondLater) {
    struct Case {
        float longest, drive, longestAfter;
        int trophyYards;
    };
    // 500 internal yards are 95.78 yards as shown; a drive as long as the best is no better.
    for (const Case& c : {Case{600.0f, 500.0f, 600.0f, 96}, Case{500.0f, 500.0f, 500.0f, 96},
                          Case{400.0f, 500.5f, 500.5f, 96}, Case{0.0f, 1000.0f, 1000.0f, 192}}) {
        SCOPED_TRACE(c.drive);
        // A fresh fixture keeps one case's trophy distance and listener out of the next.
        TearDown();
        SetUp();
        int completions = 0;
        player->OnGolfBallComplete.Listen([&] { ++completions; });
        game->SetGameState(GameStates::Ball);
        player->ActivePlayer()->LongestDrive = c.longest;
        player->CompleteRound(c.drive);
        // Checked before any wait: the record and the trophy distance change at once, and only the
        // completion is delayed.
        EXPECT_FLOAT_EQ(player->ActivePlayer()->LongestDrive, c.longestAfter);
        // Trophies count the yards as shown, rounded: 1000 internal yards are 191.56 shown, so
        // 192.
        EXPECT_EQ(RunStat(TrophyStat::TotalDistance), c.trophyYards);
        Wait(0.95);
        EXPECT_EQ(completions, 0);
        Wait(0.1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(game->State(), GameStates::Results);
    }
}

TEST_F(PlayerManagerTest, TheSwingCompletesTwoSecondsAfterTheLastStop) {
    player->EquipClub(Club(100, 1, 2));
    BeginSwing();
    StopOff(0.0f);
    // Outlasts the two-second delay, so a completion wrongly started by the first stop would show.
    Wait(2.5);
    EXPECT_EQ(swingsComplete, 0);  // not the last stage
    StopOff(0.0f);
    Wait(1.95);
    EXPECT_EQ(swingsComplete, 0);
    Wait(0.05);
    EXPECT_EQ(swingsComplete, 1);
    EXPECT_EQ(game->State(), GameStates::Ball);
}

TEST_F(PlayerManagerTest, AResetCancelsARoundStillFinishing) {
    player->EquipClub(Club(100, 1, 1));
    BeginSwing();
    StopOff(0.0f);
    // The stop has started the two-second delay; the reset must drop it, or the swing would
    // complete during the wait.
    player->Reset();
    Wait(2.5);
    EXPECT_EQ(swingsComplete, 0);
    int completions = 0;
    player->OnGolfBallComplete.Listen([&] { ++completions; });
    player->CompleteRound(100.0f);
    // Likewise for the one-second delay after the drive, which the 1.5 s wait outlasts.
    player->Reset();
    Wait(1.5);
    EXPECT_EQ(completions, 0);
}

struct RoundWithBallTest : PlayerManagerTest {
    void BuildMore(Engine::GameObject& world) override { BuildBall(*runtime, world, swing); }
};

TEST_F(RoundWithBallTest, TheBallGathersTheSwingsPowerAndLeavesAtImpact) {
    GolfBallController* ball = player->GolfBall();
    ASSERT_NE(ball, nullptr);
    player->EquipClub(Club(100, 1, 2));  // stages of 25 and 50, base 25, bonus 25
    BeginSwing();
    EXPECT_EQ(ball->CurrentPower(), 25);
    StopOff(0.0f);
    // A stop on target adds its stage and the bonus: 25 + 25 here, then 50 + 25 at the second
    // stop, for 150 in all with the base.
    EXPECT_EQ(ball->CurrentPower(), 25 + 50);
    Wait(1.05);
    StopOff(0.0f);
    EXPECT_EQ(ball->CurrentPower(), 25 + 50 + 75);
    // The state turns 2 s after the last stop but impact comes at about 2.22 s, so 2.1 s falls
    // between them and the next 0.2 s passes impact.
    Wait(2.1);
    EXPECT_EQ(game->State(), GameStates::Ball);
    EXPECT_TRUE(ball->Body()->IsKinematic());  // the club is still on its way down
    Wait(0.2);
    EXPECT_FALSE(ball->Body()->IsKinematic());
    EXPECT_GT(ball->Body()->Velocity().x, 0.0f);
    player->Reset();
    EXPECT_TRUE(ball->Body()->IsKinematic());  // back on the tee
}

}  // namespace
}  // namespace Gorsefield
