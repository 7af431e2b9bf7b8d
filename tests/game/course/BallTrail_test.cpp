/*
 * Follows the particle trail worn by the ball from the first swing, through a purchase made
 * between rounds, into two later flights. Trails are found as child objects of the ball and
 * recognised by comparing their start colour with the one in the named preset file, so presets
 * sharing a colour would look alike here.
 */
#include "game/course/BallTrail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/render/ParticleSystem.h"
#include "game/course/BallTestSupport.h"
#include "game/data/BallTrailCodex.h"

namespace Gorsefield {
namespace {

using GS = GameManager::GameStates;

struct BallTrailTest : Testing::BallRig {
    void SetUp() override {
        StartRig();
        BuildBallWorld();
        runtime->Step();
        // Leaves the game in Menu, so that the test's own move to Swing is a real change of state.
        game->SetGameState(GS::Menu);
    }
    // Looks at direct children only. Destroyed ones are skipped, because a replaced trail may
    // still hang under the ball when the new one is counted.
    std::vector<Engine::ParticleSystem*> Trails() const {
        std::vector<Engine::ParticleSystem*> out;
        const Engine::Transform& t = ball->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            Engine::GameObject& child = t.GetChild(i)->GetGameObject();
            if (child.Name() == "Particles" && !child.IsDestroyed())
                out.push_back(child.GetComponent<Engine::ParticleSystem>());
        }
        return out;
    }
    // A missing path or failed load is reported as a test failure, and the colour returned is then
    // only what the preset happened to hold.
    static Engine::Color PresetColour(const std::string& name) {
        BallTrailPreset preset;
        std::string error;
        const auto file = TrailPresetPath(Engine::Paths::ContentPath(), name);
        EXPECT_TRUE(file && LoadBallTrailPreset(*file, preset, error)) << error;
        return preset.config.startColorMin;
    }
    // The first match wins. A trail with no effect name never equals the string, and null means
    // that nothing matched.
    static std::shared_ptr<BallTrailData> CatalogueTrail(const std::string& effect) {
        for (const auto& trail : BallTrailCodex::Instance().BallTrailList)
            if (trail->ParticleEffectName == effect) return trail;
        return nullptr;
    }
    // The one trail the ball wears; it must be the named preset.
    void ExpectWearing(const std::string& effect) {
        const auto trails = Trails();
        ASSERT_EQ(trails.size(), 1u);
        ASSERT_NE(trails[0], nullptr);
        EXPECT_EQ(trails[0]->Config().startColorMin, PresetColour(effect)) << effect;
    }
};

TEST_F(BallTrailTest, EachRoundFliesTheEquippedTrailAndANewEquipShowsAtOnce) {
    const auto equipped = PlayerLoader::GetEquippedBallTrail();
    ASSERT_TRUE(equipped && equipped->ParticleEffectName);
    game->SetGameState(GS::Swing);
    runtime->Step();
    ExpectWearing(*equipped->ParticleEffectName);

    // Bought and equipped later (as the shop does, between rounds): worn without a new round.
    const auto coins = CatalogueTrail("CoinsTrail");
    ASSERT_NE(coins, nullptr);
    // Exactly the price is added, so the purchase can be paid whatever the loaded player owns.
    PlayerLoader::Instance().AddCoins(coins->Cost);
    PlayerLoader::PurchaseBallTrail(coins);
    PlayerLoader::EquipBallTrail(*coins);
    // One frame with no change of game state: the swap has to come from the equip alone.
    runtime->Step();
    ExpectWearing("CoinsTrail");

    // The next rounds keep wearing it, one trail at a time, into the flight.
    for (int round = 0; round < 2; ++round) {
        game->SetGameState(GS::Results);
        game->SetGameState(GS::Reset);
        ball->Reset();
        LaunchAndStall(200);
        runtime->RunFor(0.5);
        ExpectWearing("CoinsTrail");
        // Wearing the right preset is not enough; after about 0.65 s of flight it must also have
        // live particles.
        EXPECT_GT(Trails()[0]->ParticleCount(), 0);
    }
}

}  // namespace
}  // namespace Gorsefield
