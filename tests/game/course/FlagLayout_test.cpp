/*
 * Checks where flags are laid out, how they are handed out during a flight, and when they are
 * marked as rainbow flags. SetupFlagPoints makes a layout from the reach in yards and a level;
 * GetNextFlagPoint then empties its queue and goes on to make further flags. Distances are piece
 * numbers times the yards of one piece, and random draws are seeded where an expectation depends
 * on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "game/course/FlagManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/RewardsManager.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;

struct FlagLayoutTest : DataTest {
    FlagManager* flags = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        flags = &runtime->CreateObject("FlagManager").AddComponent<FlagManager>();
    }
    // Piece numbers in the order of AllFlags, which the layout test reads as slot order.
    std::vector<int> Pieces() const {
        std::vector<int> out;
        for (const Flag& f : flags->AllFlags())
            out.push_back(f.PieceNumber);
        return out;
    }
};

// Layouts over many seeds: how many flags, and the pieces each slot may use.
TEST_F(FlagLayoutTest, LayoutsKeepEachSlotInItsRange) {
    struct Case {
        int maxYards, level;
        std::vector<std::set<int>> slots;
    };
    // With 34.12 yards a piece, 300 yards reach piece 8 and 100 reach piece 2. At 68 yards, 68 /
    // 34.12 is just under 2, so not even the first candidate, piece 2, fits.
    const std::vector<Case> cases = {
        // Piece 8, the last candidate, is never chosen.
        {300, 0, {{2, 3, 4, 5}, {6, 7}}},
        {300, 5, {{2}, {3}, {4}, {5}, {6}, {7}}},
        // Fewer pieces than flags: every slot draws from the first candidate.
        {100, 2, {{2}, {2}, {2}, {2}}},
        // No candidate piece at all.
        {68, 0, {}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            Engine::Random::InitState(seed);
            flags->SetupFlagPoints(c.maxYards, c.level);
            const std::vector<int> pieces = Pieces();
            // Asserted before the loop because the loop uses the same index into the slots.
            ASSERT_EQ(pieces.size(), c.slots.size()) << "M=" << c.maxYards << " L=" << c.level;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                EXPECT_TRUE(c.slots[k].contains(pieces[k])) << "slot " << k << " on " << pieces[k];
                EXPECT_FLOAT_EQ(flags->AllFlags()[k].Distance,
                                static_cast<float>(pieces[k]) * FlagManager::kGroundPieceYards);
                seen.insert(pieces[k]);
            }
            // Holds for the layout without flags as well: set means laid out, not that there is a
            // flag.
            EXPECT_TRUE(flags->CheckFlagsSet());
        }
        std::set<int> all;
        for (const auto& s : c.slots)
            all.insert(s.begin(), s.end());
        // The per-slot check alone would pass if a piece were never drawn. Comparing the union
        // over 60 seeds catches that; in the 300-yard cases the slots share no piece, so it covers
        // each slot separately.
        EXPECT_EQ(seen, all) << "every allowed piece turns up for M=" << c.maxYards;
    }
}

TEST_F(FlagLayoutTest, QueuedFlagsComeFirstThenFurtherFlagsAtRandomGaps) {
    for (int level : {0, 5}) {
        Engine::Random::InitState(7);
        flags->SetupFlagPoints(300, level);
        // Copied before any flag is taken, because further flags are appended to the same list.
        const std::vector<int> laid = Pieces();
        for (int piece : laid)
            EXPECT_EQ(flags->GetNextFlagPoint().PieceNumber, piece);
        // Right after the reach, wherever the last queued flag stood.
        int last = flags->GetNextFlagPoint().PieceNumber;
        EXPECT_EQ(last, 9);  // floor(300 / 34.12) + 1
        for (int i = 0; i < 200; ++i) {
            const int next = flags->GetNextFlagPoint().PieceNumber;
            EXPECT_GE(next - last, 3);
            // The upper bound is exclusive: gaps run from 3 to 14 pieces at level 0 and from 3 to
            // 9 at level 5.
            EXPECT_LT(next - last, level == 0 ? 15 : 10);
            last = next;
        }
        // Taking queued flags adds nothing to the list. Only the one right after the reach and the
        // 200 from the loop do.
        EXPECT_EQ(flags->AllFlags().size(), laid.size() + 201);
    }
}

TEST_F(FlagLayoutTest, CloseCallsAndVisibleFlags) {
    Engine::Random::InitState(3);
    // At this level each slot has a single candidate, so the layout is the same whatever the seed.
    flags->SetupFlagPoints(300, 5);  // pieces 2..7
    const float d2 = 2 * FlagManager::kGroundPieceYards;
    struct Case {
        float distance;
        bool close;
    };
    // Piece 2 stands at 68.24 yards. A ball 10 yards to either side still counts as close, and
    // 10.1 short does not.
    for (const Case& c : {Case{d2, true}, Case{d2 + 10.0f, true}, Case{d2 - 10.0f, true},
                          Case{d2 - 10.1f, false}, Case{0.0f, false}, Case{1000.0f, false}})
        EXPECT_EQ(flags->CheckCloseCall(c.distance), c.close) << c.distance;

    const std::vector<Flag>& first = flags->GetVisibleFlags(0, 150);  // pieces 2, 3, 4
    EXPECT_EQ(first.size(), 3u);
    // The range starts just past piece 2 at 68.24, which leaves pieces 3 to 7. The first result
    // had to be checked before this call, since both names refer to one list that is now refilled.
    const std::vector<Flag>& second = flags->GetVisibleFlags(69, 1000);
    EXPECT_EQ(&first, &second) << "one list, reused";
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second.front().PieceNumber, 3);
}

TEST_F(FlagLayoutTest, RainbowDrawFollowsTheWeightCurve) {
    struct Case {
        float curveValue;
        bool rainbowPast500;
    };
    for (const Case& c :
         {Case{0.7f, true}, Case{0.74f, true}, Case{0.76f, false}, Case{0.0f, false}}) {
        // A flat curve gives the same value for any draw, so these cases do not depend on chance.
        flags->SetRainbowWeights(FlagWeightCurve({{0.0f, c.curveValue}, {1.0f, c.curveValue}}));
        EXPECT_EQ(flags->DetermineRainbowFlag(500.0f), c.rainbowPast500) << c.curveValue;
        // One yard short of 500 there is no rainbow flag, even with a curve value that would allow
        // one.
        EXPECT_FALSE(flags->DetermineRainbowFlag(499.0f));
    }
    // The identity curve: one draw in ten lands in the window.
    flags->SetRainbowWeights(FlagWeightCurve{});
    Engine::Random::InitState(11);
    int rainbows = 0;
    for (int i = 0; i < 4000; ++i)
        rainbows += flags->DetermineRainbowFlag(600.0f) ? 1 : 0;
    // About 400 of the 4000 draws are expected; the tolerance accepts 320 to 480.
    EXPECT_NEAR(rainbows / 4000.0, 0.1, 0.02);
}

TEST_F(FlagLayoutTest, RainbowBonusMarksEveryFlagAndItsEndClearsThem) {
    auto& rewards = runtime->CreateObject("Rewards").AddComponent<RewardsManager>();
    runtime->Step();
    // Bounded, so a random source that never draws the rainbow fails here instead of hanging.
    for (int draw = 0; draw < 1000 && rewards.ActiveReward() != RewardTypes::rainbow; ++draw)
        rewards.SetRandomReward();
    ASSERT_EQ(rewards.ActiveReward(), RewardTypes::rainbow) << "1000 draws without a rainbow";
    // This curve would allow a rainbow at any draw, but the 300-yard layout ends well short of 500
    // yards, so the marks can only come from the bonus.
    flags->SetRainbowWeights(FlagWeightCurve({{0.0f, 0.7f}, {1.0f, 0.7f}}));
    flags->SetupFlagPoints(300, 0);
    for (const Flag& f : flags->AllFlags())
        EXPECT_TRUE(f.Rainbow) << "under 500 yards too";

    // The new reward comes first and the old one second, so this call ends the rainbow bonus.
    flags->HandleRewardSet(RewardTypes::coins, RewardTypes::rainbow);
    for (const Flag& f : flags->AllFlags())
        EXPECT_FALSE(f.Rainbow);
    EXPECT_FALSE(flags->GetNextFlagPoint().Rainbow) << "queued flags lose the mark too";

    flags->HandleRewardSet(RewardTypes::rainbow, RewardTypes::none);
    // Level 0 queues two flags and the first was taken above, so this is the second: still queued,
    // and marked again when the bonus returns.
    EXPECT_TRUE(flags->GetNextFlagPoint().Rainbow);
}

}  // namespace
}  // namespace Gorsefield
