#include "game/course/SpriteManager.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"
#include "game/scenes/SceneContent.h"

namespace Gorsefield {
namespace {

using GS = GameManager::GameStates;

// A camera at (-2, -4) showing 20 units of height on the 1280x720 frame (36 pixels a unit),
// a canvas of the reference size and a power meter widget on it.
struct SpriteManagerTest : Testing::DataTest {
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* meter = nullptr;
    Engine::GameObject* golfer = nullptr;
    SpriteManager* sprites = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        Engine::GameObject& view = runtime->CreateObject("MainCamera");
        camera = &view.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(10.0f);
        view.GetTransform().SetPosition({-2.0f, -4.0f, -10.0f});
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& widget = runtime->CreateObject("PowerMeter", &canvas.GetTransform());
        meter = &widget.AddComponent<Engine::RectTransform>();
        golfer = &runtime->CreateObject("Golfer");
        sprites = &runtime->CreateObject("Sprites").AddComponent<SpriteManager>();
        sprites->SetSpriteCamera(camera);
        sprites->SetGolfer(golfer);
        sprites->SetPowerMeter(meter);
    }
};

TEST_F(SpriteManagerTest, TheGolferStandsAtTheMetersWorldPointPlusTheOffset) {
    struct Case {
        const char* what;
        Engine::Vector2 anchor, position, pivot;
        Engine::Vector3 offset, golfer;
    };
    const Case cases[] = {
        {"the screen's centre is the camera's",
         {0.5f, 0.5f},
         {},
         {0.5f, 0.5f},
         {-3.0f, 0.5f, 0.0f},
         {-5.0f, -3.5f, 0.0f}},
        // (1280, 0) on the frame: 640 / 36 right of the camera and 10 below it.
        {"bottom-right corner",
         {1.0f, 0.0f},
         {},
         {1.0f, 0.0f},
         {0.0f, 0.0f, 0.0f},
         {-2.0f + 640.0f / 36.0f, -14.0f, 0.0f}},
        // 180 canvas units are 120 frame pixels, so 10/3 units.
        {"moved by its layout",
         {0.5f, 0.5f},
         {-180.0f, 0.0f},
         {0.5f, 0.5f},
         {-3.0f, 0.5f, 0.0f},
         {-2.0f - 10.0f / 3.0f - 3.0f, -3.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meter->Place(c.anchor, c.position, {200.0f, 100.0f}, c.pivot);
        sprites->SetGolferOffset(c.offset);
        sprites->PositionGolfer();
        const Engine::Vector3 at = golfer->GetTransform().Position();
        EXPECT_NEAR(at.x, c.golfer.x, 1e-3f);
        EXPECT_NEAR(at.y, c.golfer.y, 1e-3f);
    }

    // Without a meter on a canvas the golfer stays where he is.
    golfer->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    sprites->SetPowerMeter(nullptr);
    sprites->PositionGolfer();
    EXPECT_FLOAT_EQ(golfer->GetTransform().Position().x, 1.0f);
}

// The game's start-up places the golfer: one knocked off his tee while the gameplay scene was
// built is back beside the ball, as the swing laid him out, once the menu opens.
struct SpriteManagerStartUp : Testing::DataTest {};

TEST_F(SpriteManagerStartUp, TheStartUpPutsTheGolferBackBesideTheBall) {
    Engine::Runtime& runtime = *this->runtime;
    RegisterScenes(runtime.GetScenes());
    Engine::Vector3 built{};
    runtime.GetScenes().Register("Gameplay", [&built](Engine::Runtime& r) {
        BuildGameplayScene(r);
        Engine::Transform& golfer = r.Find("Golfer")->GetTransform();
        built = golfer.Position();
        golfer.SetPosition({40.0f, 30.0f, 0.0f});
    });
    runtime.GetScenes().LoadScene(kStartupScene);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 30 * 20 && game->State() != GS::Menu; ++i)
        runtime.Step();
    ASSERT_EQ(game->State(), GS::Menu);
    const Engine::Vector3 at = runtime.Find("Golfer")->GetTransform().Position();
    EXPECT_NEAR(at.x, built.x, 1e-3f);
    EXPECT_NEAR(at.y, built.y, 1e-3f);
}

}  // namespace
}  // namespace Gorsefield
