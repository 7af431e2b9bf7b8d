#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/FlagManager.h"
#include "game/course/FlagSectionController.h"
#include "game/course/FlagTier.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FlagRewardCodex.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;

const Engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A flag piece as the scene builds it: cloth, hole trigger and wow trigger as direct children.
struct FlagSectionTest : DataTest {
    FlagSectionController* section = nullptr;
    Engine::SpriteRenderer* cloth = nullptr;
    Engine::GameObject* hole = nullptr;
    Engine::GameObject* wow = nullptr;
    std::vector<Engine::GameObject*> pips;
    std::vector<std::pair<const FlagRewardData*, bool>> handed;

    void SetUp() override {
        DataTest::SetUp();
        FlagRewardCodex codex;
        codex.FlagRewards = {{25, 0, 250, kRed}, {50, 250, 500, kGreen}, {100, 500, 800, kBlue}};
        FlagRewardCodex::SetInstance(codex);
        auto& manager = runtime->CreateObject("FlagManager").AddComponent<FlagManager>();
        manager.OnFlagDataSet.Listen(
            [this](const FlagRewardData* d, bool r) { handed.emplace_back(d, r); });

        Engine::GameObject& piece = runtime->CreateObject("FlagPiece");
        cloth = &runtime->CreateObject("Cloth", &piece.GetTransform())
                     .AddComponent<Engine::SpriteRenderer>();
        hole = &runtime->CreateObject("Hole", &piece.GetTransform());
        wow = &runtime->CreateObject("Wow", &piece.GetTransform());
        for (int i = 0; i < kMaxFlagPips; ++i)
            pips.push_back(&runtime->CreateObject("Pip", &cloth->GetGameObject().GetTransform()));
        // Set before Awake, as the scene does, then copied the way the pool copies.
        piece.SetActive(false);
        auto& s = piece.AddComponent<FlagSectionController>();
        s.SetSprite(cloth);
        s.SetWowTrigger(wow);
        s.SetPips(pips);
        piece.SetActive(true);
        section = &s;
        runtime->Step();
    }
};

TEST_F(FlagSectionTest, PlainFlagTakesItsBandAndRainbowFlagCyclesEveryReward) {
    section->Init(Flag(300.0f, false, 9));
    ASSERT_NE(section->Data(), nullptr);
    EXPECT_EQ(section->Data()->Reward, 50);
    EXPECT_EQ(cloth->GetColor(), kGreen);
    EXPECT_FALSE(wow->ActiveSelf());

    // Beyond every band: no reward, the cloth keeps its colour.
    section->Init(Flag(900.0f, false, 27));
    EXPECT_EQ(section->Data(), nullptr);
    EXPECT_EQ(cloth->GetColor(), kGreen);

    section->Init(Flag(300.0f, true, 9));
    // Each reward shows for one step (whole frames), in catalogue order, wrapping round.
    std::vector<int> shown;
    for (int frame = 0; frame < 60; ++frame) {
        const int reward = section->Data() ? section->Data()->Reward : -1;
        if (shown.empty() || shown.back() != reward) shown.push_back(reward);
        runtime->Step();
    }
    ASSERT_GE(shown.size(), 7u);
    const std::vector<int> order = {25, 50, 100};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], order[i % 3]) << "change " << i;
}

// Each colour tier shows as many pips, so the tiers read without their colours; a piece laid
// again for a distance in no band shows none of its last flag's.
TEST_F(FlagSectionTest, TheClothShowsItsColourTiersPips) {
    for (const auto& [distance, expected] :
         {std::pair{100.0f, 1}, {300.0f, 2}, {600.0f, 3}, {900.0f, 0}, {60.0f, 1}}) {
        SCOPED_TRACE(distance);
        section->Init(Flag(distance, false, 9));
        EXPECT_EQ(section->PipsShown(), expected);
        for (int i = 0; i < kMaxFlagPips; ++i)
            EXPECT_EQ(pips[static_cast<std::size_t>(i)]->ActiveSelf(), i < expected);
    }
}

TEST(FlagColourTier, CountsDistinctColoursInBandOrder) {
    // Bands that share a colour share a tier, as the shipped flags do.
    const std::vector<FlagRewardData> bands{{25, 0, 250, kRed},
                                            {50, 250, 500, kRed},
                                            {100, 500, 800, kBlue},
                                            {150, 800, 1200, kGreen},
                                            {250, 1200, 1600, kBlue}};
    EXPECT_EQ(FlagColourTier(bands, kRed), 1);
    EXPECT_EQ(FlagColourTier(bands, kBlue), 2);
    EXPECT_EQ(FlagColourTier(bands, kGreen), 3);
    EXPECT_EQ(FlagColourTier(bands, Engine::Color{1, 1, 1, 1}), 0);
    EXPECT_EQ(FlagColourTier({}, kRed), 0);
}

TEST_F(FlagSectionTest, HoleStopsTheCycleOnItsRewardAndLeavingStartsItAgain) {
    section->Init(Flag(300.0f, true, 9));
    runtime->RunFor(0.15);
    const int other = runtime->CreateObject("ElsewhereHole").GetInstanceID();
    section->HandleFlagTriggered(true, other);
    EXPECT_TRUE(handed.empty()) << "another piece's hole";
    EXPECT_TRUE(section->RainbowActive());

    section->HandleFlagTriggered(true, hole->GetInstanceID());
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_NE(handed[0].first, nullptr);
    const int held = handed[0].first->Reward;
    EXPECT_TRUE(handed[0].second);
    EXPECT_FALSE(section->RainbowActive());
    runtime->RunFor(0.5);
    EXPECT_EQ(section->Data()->Reward, held) << "the shown reward stays";

    section->HandleFlagTriggered(false, hole->GetInstanceID());
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].first, nullptr);
    EXPECT_FALSE(handed[1].second);
    EXPECT_TRUE(wow->ActiveSelf());
    EXPECT_TRUE(section->RainbowActive());

    // A plain flag never cycles.
    section->Init(Flag(100.0f, false, 3));
    section->HandleFlagTriggered(true, section->GetGameObject().GetInstanceID());
    EXPECT_FALSE(section->RainbowActive());
    EXPECT_EQ(handed.back().first->Reward, 25);
    EXPECT_FALSE(handed.back().second);
}

}  // namespace
}  // namespace Gorsefield
