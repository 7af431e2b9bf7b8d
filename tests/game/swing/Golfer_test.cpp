/*
 * Plays whole swings and checks the poses the golfer passes through, when the game turns to the
 * ball and when the club hits it. The fixture equips a club with a chosen number of stages, begins
 * a swing and stops the meter on target once per stage, then waits out the down swing. Further
 * tests cover stops outside a round, a reset in mid-swing, and how a club's asset path becomes the
 * picture shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/swing/SwingTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::SwingTest;
using States = std::vector<std::string>;

struct GolferTest : SwingTest {
    // One stop per stage, each as soon as the meter takes it, then the down swing.
    void SwingThrough(int stages) {
        player->EquipClub(Club(100, 1, stages));
        BeginSwing();
        for (int stage = 0; stage < stages; ++stage) {
            StopOff(0.0f);
            if (stage + 1 < stages) Wait(1.05);
        }
        // Covers the two seconds before the down swing and the 0.22 s to impact, so callers find
        // the ball already hit.
        Wait(2.5);
    }
};

TEST_F(GolferTest, StateSequencesByStages) {
    struct Case {
        int stages;
        States states;
    };
    // The down swing is named for the stage after the last stop, up to seven: one stage ends in
    // SwingFromStage2, three in SwingFromStage4, seven and nine both in SwingFromStage7.
    const std::vector<Case> cases{
        {1, {"Idle", "Stage1", "SwingFromStage2"}},
        {3, {"Idle", "Stage1", "Stage2", "Stage3", "SwingFromStage4"}},
        {7,
         {"Idle", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage7",
          "SwingFromStage7"}},
        // Beyond seven the last pose repeats; the animator stays in it.
        {9,
         {"Idle", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage7",
          "SwingFromStage7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        // Poses and hits add up over a fixture's life, so each case needs a fresh one.
        TearDown();
        SetUp();
        SwingThrough(c.stages);
        EXPECT_EQ(golferStates, c.states);
        EXPECT_EQ(ballHits, 1);
        EXPECT_EQ(game->State(), GameStates::Ball);
    }
}

TEST_F(GolferTest, TheDownSwingStartsTwoSecondsAfterTheLastStopAndHitsTheBallInItsClip) {
    player->EquipClub(Club(100, 1, 1));
    BeginSwing();
    StopOff(0.0f);
    Wait(1.95);
    EXPECT_EQ(golfer->GetAnimator()->CurrentState(), "Stage1");
    EXPECT_EQ(game->State(), GameStates::Swing);
    Wait(0.05);
    EXPECT_EQ(golfer->GetAnimator()->CurrentState(), "SwingFromStage2");
    EXPECT_EQ(game->State(), GameStates::Ball);  // as the down swing starts
    EXPECT_EQ(ballHits, 0);
    Wait(0.3);  // the club meets the ball 0.22 s into the clip
    EXPECT_EQ(ballHits, 1);
    // Long enough for a second hit to show, if the clip gave one.
    Wait(1.0);
    EXPECT_EQ(ballHits, 1);
}

TEST_F(GolferTest, StopsOutsideARoundDoNotMoveTheGolfer) {
    for (const GameStates state : {GameStates::Menu, GameStates::Results, GameStates::Reset}) {
        SCOPED_TRACE(Tallowmere::ToString(state));
        game->SetGameState(state);
        // Called directly, without the meter; the wait then outlasts the two-second delay, so a
        // down swing wrongly started would show.
        golfer->HandlePowerUpdated(true);
        Wait(2.5);
        EXPECT_EQ(golfer->GetAnimator()->CurrentState(), "Idle");
        EXPECT_EQ(golfer->SwingStage(), 1);
    }
}

TEST_F(GolferTest, ASwingStartsIdleWithOnlyStartedSet) {
    player->EquipClub(Club(100, 1, 3));
    BeginSwing();
    StopOff(0.0f);
    Wait(1.05);
    // The stage counts from 1 and is one ahead of the stops taken.
    EXPECT_EQ(golfer->SwingStage(), 2);
    game->SetGameState(GameStates::Reset);
    player->Reset();  // as the game's reset does
    EXPECT_EQ(golfer->GetAnimator()->CurrentState(), "Idle");
    EXPECT_FALSE(golfer->GetAnimator()->GetBool("started"));
    EXPECT_EQ(golfer->SwingStage(), 1);
    game->SetGameState(GameStates::Swing);
    EXPECT_TRUE(golfer->GetAnimator()->GetBool("started"));
    // The reset golfer's down swing never comes.
    Wait(2.5);
    EXPECT_EQ(golfer->GetAnimator()->CurrentState(), "Idle");
}

TEST(GolferClubSprite, NamesComeFromTheAssetPath) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The folder is cut out even from the middle of a path, and a repeated extension goes whole. A
    // bare or empty name comes back unchanged.
    for (const Case& c :
         {Case{"Assets/Resources/GolfClubs/club_old_hickory.png", "club_old_hickory"},
          Case{"club_birch_driver", "club_birch_driver"},
          Case{"Assets/Resources/GolfClubs/a.png.png", "a"},
          Case{"x/Assets/Resources/GolfClubs/b.png", "x/b"}, Case{"", ""}})
        EXPECT_EQ(GolferController::ClubSpriteName(c.path), c.name) << c.path;
}

TEST_F(GolferTest, EquippingShowsTheClubFromTheAtlasOrNone) {
    Engine::GameObject* clubObject = runtime->Find("ClubSprite");
    ASSERT_NE(clubObject, nullptr);
    Engine::SpriteRenderer* club = clubObject->GetComponent<Engine::SpriteRenderer>();
    player->EquipClub(Club(100, 1, 1, "Assets/Resources/GolfClubs/club_thunderhead.png"));
    EXPECT_EQ(club->GetSprite().Name(), "club_thunderhead");
    // Equipped after a club with a picture, so the old sprite must be cleared, not kept.
    player->EquipClub(Club(100, 1, 1, "Assets/Resources/GolfClubs/club_nowhere.png"));
    EXPECT_FALSE(club->GetSprite().Valid());
    EXPECT_EQ(LogCount("no club picture \"club_nowhere\""), 1);
}

}  // namespace
}  // namespace Gorsefield
