/*
 * Checks how a player's trophy counts become tiers, claim offers and coin payouts. The first tests
 * feed hand-built trophy and progress values straight to TrophyTiers and compare the tier, ratio,
 * offer or colour that comes back. The rest run a menu scene: the fixture installs a catalogue and
 * a player, and the tests press buttons by name and read the rows from the screen's controller.
 * Catalogue and player are shared global state, and opening the screen is what turns them into
 * rows. Claims change the player, so later steps of a test depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/core/TallowmereConstants.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/TrophyMenuController.h"
#include "game/menus/TrophyTiers.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;
using Testing::MenuSceneTest;

// Tiers 10, 40, 100, 250 paying 1, 20, 300, 4000.
TrophyData Trophy(TrophyStat stat, std::vector<int> targets = {10, 40, 100, 250}) {
    // A tier's level is its index in targets, so {10, 40, 100} builds Bronze, Silver and Gold and
    // no Platinum. Rewards are picked by the same index, which limits targets to four entries.
    TrophyData trophy;
    trophy.Stat = stat;
    trophy.Description = "TROPHY_BALLS_HIT_DESCRIPTION";
    const int rewards[] = {1, 20, 300, 4000};
    for (std::size_t i = 0; i < targets.size(); ++i)
        trophy.Tiers.push_back({.Level = static_cast<TrophyLevels>(i),
                                .Name = "TROPHY_BALLS_HIT_BRONZE",
                                .Target = targets[i],
                                .Reward = rewards[i]});
    return trophy;
}

// The struct is filled by position, so the values must follow the field order of TrophyProgress.
// The claimed argument is the next level to be paid, not the last one paid: with active at Gold
// and claimed at Bronze, Bronze's reward is still waiting.
TrophyProgress Progress(TrophyStat stat, int progress, TrophyLevels active, TrophyLevels claimed,
                        bool complete = false, bool claimedAll = false) {
    return {stat, progress, active, claimed, complete, claimedAll};
}

TEST(TrophyTiersTest, TheCurrentTierComesFromTheRunningSumOfTargets) {
    const TrophyData data = Trophy(TrophyStat::BallsHit, {10, 40, 100});
    struct Case {
        int progress;
        TrophyLevels tier;
        float ratio;
    };
    // Each target counts from where the tier before it ended. With 10, 40 and 100, Silver starts
    // at 10 and Gold at 50, so 25 is 15 of Silver's 40, and 200 is 150 of Gold's 100. Past the
    // last tier the count stays there and the ratio is not capped at 1.
    for (const Case c :
         {Case{0, TrophyLevels::Bronze, 0.0f}, Case{9, TrophyLevels::Bronze, 0.9f},
          Case{10, TrophyLevels::Silver, 0.0f}, Case{25, TrophyLevels::Silver, 15.0f / 40.0f},
          Case{200, TrophyLevels::Gold, 1.5f}}) {
        SCOPED_TRACE(c.progress);
        const TrophyTier* tier = TrophyTiers::Current(data, c.progress);
        ASSERT_NE(tier, nullptr);
        EXPECT_EQ(tier->Level, c.tier);
        EXPECT_FLOAT_EQ(
            TrophyTiers::Ratio(
                data, Progress(data.Stat, c.progress, TrophyLevels::Bronze, TrophyLevels::Bronze)),
            c.ratio);
    }
    EXPECT_EQ(TrophyTiers::Current(TrophyData{}, 5), nullptr);
}

TEST(TrophyTiersTest, TheOfferedTierIsTheOneAtLastClaimedLevelWhileAClaimWaits) {
    const TrophyData data = Trophy(TrophyStat::BallsHit);
    using L = TrophyLevels;
    struct Case {
        const char* what;
        TrophyProgress progress;
        std::optional<L> offered;
    };
    // The running sums are 10, 50, 150 and 400. A count of 60 is in Gold while Bronze is unpaid,
    // so Bronze is offered first. At 400 Platinum is full, but no level follows it, so complete
    // and claimedAll tell reached from paid. At 200 both levels are Platinum and complete is
    // false, so nothing waits.
    const Case cases[] = {
        {"not started", Progress(data.Stat, 0, L::Bronze, L::Bronze), std::nullopt},
        {"two tiers ahead", Progress(data.Stat, 60, L::Gold, L::Bronze), L::Bronze},
        {"platinum reached, unpaid", Progress(data.Stat, 400, L::Platinum, L::Platinum, true),
         L::Platinum},
        {"platinum paid", Progress(data.Stat, 400, L::Platinum, L::Platinum, true, true),
         std::nullopt},
        {"working on platinum", Progress(data.Stat, 200, L::Platinum, L::Platinum), std::nullopt},
    };
    for (const Case& c : cases) {
        const TrophyTier* tier = TrophyTiers::Offered(data, c.progress);
        EXPECT_EQ(tier ? std::optional<L>(tier->Level) : std::nullopt, c.offered) << c.what;
    }
    // No tier for the level to claim: nothing is offered.
    EXPECT_EQ(
        TrophyTiers::Offered(Trophy(data.Stat, {10}), Progress(data.Stat, 60, L::Gold, L::Silver)),
        nullptr);
}

TEST(TrophyTiersTest, TierColours) {
    EXPECT_EQ(TrophyTiers::Colour(TrophyLevels::Bronze), Engine::Color::FromBytes(255, 90, 13));
    EXPECT_EQ(TrophyTiers::Colour(TrophyLevels::Silver), Engine::Color::FromBytes(212, 203, 193));
    EXPECT_EQ(TrophyTiers::Colour(TrophyLevels::Gold), Engine::Color::FromBytes(255, 230, 0));
    EXPECT_EQ(TrophyTiers::Colour(TrophyLevels::Platinum), Engine::Color::FromBytes(215, 252, 249));
    // A value outside the four levels gets cyan as a fallback instead of a tier's colour.
    EXPECT_EQ(TrophyTiers::Colour(static_cast<TrophyLevels>(7)),
              Engine::Color::FromBytes(0, 255, 255));
}

// The trophies screen over a catalogue of four: balls hit two tiers ahead of its claims, hole in
// one at Gold with nothing to claim, swish a little way into Silver, slam dunk never counted.
struct TrophiesScreenTest : MenuSceneTest {
    TrophyMenuController* screen = nullptr;

    void SetUp() override {
        MenuSceneTest::SetUp();
        TrophyCodex codex;
        // Listed in exactly the reverse of the order the screen should show, so the rows come out
        // right only if they are sorted.
        codex.Trophies = {Trophy(TrophyStat::SlamDunk), Trophy(TrophyStat::Swish),
                          Trophy(TrophyStat::HoleInOne), Trophy(TrophyStat::BallsHit)};
        TrophyCodex::SetInstance(std::move(codex));
        PlayerLoader::CreatePlayerData("trophies").TrophyStats = {
            Progress(TrophyStat::BallsHit, 60, TrophyLevels::Gold, TrophyLevels::Bronze),
            Progress(TrophyStat::HoleInOne, 60, TrophyLevels::Gold, TrophyLevels::Gold),
            Progress(TrophyStat::Swish, 30, TrophyLevels::Silver, TrophyLevels::Silver)};
        PlayerLoader::Player()->Coins = 0;
        BuildScene();
        OpenMainMenu();
        screen = runtime->FindObjectOfType<TrophyMenuController>(true);
        ASSERT_NE(screen, nullptr);
    }
    void OpenTrophies() {
        ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "TrophiesButton"));
        // Outlasts the opening scroll hold, which is still on 0.2 s after the press and off by 0.6
        // s.
        Wait(0.6);
    }
    void Back() {
        screen->OnBackClicked();
        Wait(0.6);
    }
    std::vector<TrophyStat> Order() const {
        std::vector<TrophyStat> order;
        for (const TrophyData& t : screen->StoredTrophyData())
            order.push_back(t.Stat);
        return order;
    }
    TrophyDisplayController& Row(int i) { return *screen->Rows()[static_cast<std::size_t>(i)]; }
};

TEST_F(TrophiesScreenTest, RowsShowTheirTierAndAClaimPaysItsTierOnceUntilTheScreenReopens) {
    OpenTrophies();
    EXPECT_EQ(Order(), (std::vector<TrophyStat>{TrophyStat::BallsHit, TrophyStat::HoleInOne,
                                                TrophyStat::Swish, TrophyStat::SlamDunk}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Row(i).Background()->GetColor(), i % 2 == 0
                                                       ? TallowmereConstants::BACKGROUND_EVEN_GREEN
                                                       : TallowmereConstants::BACKGROUND_ODD_GREEN);
    // Balls hit: 60 stands 10 into Gold; the claim waiting is Bronze's.
    EXPECT_EQ(Row(0).Tier()->Level, TrophyLevels::Gold);
    EXPECT_EQ(Row(0).ActualProgress(), 10);
    ASSERT_NE(Row(0).RewardTier(), nullptr);
    EXPECT_EQ(Row(0).RewardTier()->Level, TrophyLevels::Bronze);
    EXPECT_TRUE(Row(0).ClaimButton()->GetGameObject().ActiveSelf());
    // Never counted: not started, nothing to claim.
    EXPECT_EQ(Row(3).Tier()->Level, TrophyLevels::Bronze);
    EXPECT_EQ(Row(3).ActualProgress(), 0);
    EXPECT_FALSE(Row(3).ClaimButton()->GetGameObject().ActiveSelf());

    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "ClaimBallsHit"));
    EXPECT_EQ(PlayerLoader::Player()->Coins, 1);
    // Silver waits too, but the row shows it only when the screen opens again.
    EXPECT_FALSE(Row(0).ClaimButton()->GetGameObject().ActiveSelf());
    // The press fails on the hidden button, so the same reward cannot be collected twice.
    EXPECT_FALSE(Engine::PressButtonNamed(*runtime, "ClaimBallsHit"));
    Wait(0.5);
    ASSERT_NE(runtime->Find("RewardAmountText"), nullptr);
    EXPECT_EQ(runtime->Find("RewardAmountText")->GetComponent<Engine::TextLabel>()->Text(), "1");
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "CloseRewardsButton"));
    Back();

    OpenTrophies();
    ASSERT_EQ(Row(0).RewardTier()->Level, TrophyLevels::Silver);
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "ClaimBallsHit"));
    // 1 for Bronze plus 20 for Silver.
    EXPECT_EQ(PlayerLoader::Player()->Coins, 21);
    Back();

    // Nothing left to claim: the first row's button is hidden, and the ties at Gold keep the
    // catalogue's order.
    OpenTrophies();
    // Balls hit led the list while it had a claim waiting. Now it and hole in one both stand at 60
    // in Gold, and hole in one comes earlier in the catalogue.
    EXPECT_EQ(Order(), (std::vector<TrophyStat>{TrophyStat::HoleInOne, TrophyStat::BallsHit,
                                                TrophyStat::Swish, TrophyStat::SlamDunk}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Row(i).ClaimButton()->GetGameObject().ActiveSelf()) << i;
    EXPECT_EQ(PlayerLoader::Player()->Coins, 21);
}

TEST_F(TrophiesScreenTest, TheListIsHeldAtItsStartWhileTheScreenOpens) {
    // The shipped catalogue: more rows than the view holds.
    TrophyCodex::Reset();
    // Pressed directly, because OpenTrophies would wait until the hold is over.
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "TrophiesButton"));
    Wait(0.2);
    EXPECT_TRUE(screen->ScrollLock());
    Engine::ScrollView& scroll = *runtime->FindObjectOfType<Engine::ScrollView>();
    // A y of 1 is the start of the list and 0 its end, so this tries to jump to the end, and the
    // hold has to bring it back within 0.1 s.
    scroll.SetNormalizedPosition({0.0f, 0.0f});
    Wait(0.1);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
    Wait(0.3);
    EXPECT_FALSE(screen->ScrollLock());
    scroll.SetNormalizedPosition({0.0f, 0.0f});
    Wait(0.1);
    EXPECT_LT(scroll.NormalizedPosition().y, 0.5f);
}

TEST_F(TrophiesScreenTest, ATrophyWithoutTiersShowsABlankRowWithNothingToClaim) {
    TrophyCodex codex;
    TrophyData bare;
    bare.Stat = TrophyStat::BallsHit;
    codex.Trophies = {bare};
    // Replaced after the scene was built, which works because the rows are made from the catalogue
    // when the screen opens. The player still has 60 balls hit with Bronze unpaid, so it is the
    // lack of tiers that keeps the button hidden.
    TrophyCodex::SetInstance(std::move(codex));
    OpenTrophies();
    ASSERT_EQ(Order(), (std::vector<TrophyStat>{TrophyStat::BallsHit}));
    EXPECT_EQ(Row(0).Tier(), nullptr);
    EXPECT_FALSE(Row(0).ClaimButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Engine::PressButtonNamed(*runtime, "ClaimBallsHit"));
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
}

}  // namespace
}  // namespace Gorsefield
