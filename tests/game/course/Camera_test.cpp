/*
 * Moves a bare ball object by hand and checks how the camera, the things it carries and the ball's
 * shadow respond one frame later. No physics flight is involved: each test sets the game state,
 * places the ball and steps once. Most tests pass through Swing before Ball, because the camera
 * does not follow until a swing has been seen.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/course/CameraController.h"
#include "game/course/CourseTestSupport.h"
#include "game/course/ShadowController.h"

namespace Gorsefield {
namespace {

struct CameraTest : Testing::CourseTest {
    CameraController* follow = nullptr;
    Engine::GameObject* ball = nullptr;

    void SetUp() override {
        CourseTest::SetUp();
        ball = &runtime->CreateObject("Ball");
        ball->GetTransform().SetPosition({-13.8f, -9.8f, 0});
        // The camera starts 5.8 above the ball (-4 against -9.8), and the zoom test builds its
        // ball heights on that distance.
        camera->GetTransform().SetPosition({-2, -4, -10});
        follow = &camera->GetGameObject().AddComponent<CameraController>();
        follow->SetBall(ball);
        runtime->Step();
    }
    // Places the ball and runs one frame, so the camera has already reacted when the caller checks
    // it.
    void BallAt(float x, float y) {
        ball->GetTransform().SetPosition({x, y, 0});
        runtime->Step();
    }
    Engine::Vector3 At() const { return camera->GetTransform().Position(); }
};

TEST_F(CameraTest, StaysStillUntilTheFirstSwing) {
    // Goes straight to Ball without a Swing, so even a ball far out of view must leave the camera
    // exactly where it was.
    game->SetGameState(GameStates::Ball);
    BallAt(40, 10);
    EXPECT_EQ(At(), (Engine::Vector3{-2, -4, -10}));
    EXPECT_FALSE(follow->Tracking());
}

TEST_F(CameraTest, ZoomsWithHeightKeepingTheBottomAndNeverPansBack) {
    game->SetGameState(GameStates::Swing);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f);
    const float bottom = follow->WorldBottom();
    // The view's lower edge is -4 - 10 = -14, and the bottom that zooming holds on to lies 1.75
    // above it, at -12.25.
    EXPECT_FLOAT_EQ(bottom, -14.0f + 1.75f);
    const float above = -4.0f - -9.8f;
    game->SetGameState(GameStates::Ball);

    struct Case {
        float ballY, size, cameraY;
    };
    // ball y + above - bottom = 30 gives size 15 centred 15 above the bottom; low flights keep
    // the smallest zoom and the start height.
    for (const Case& c :
         {Case{30.0f + bottom - above, 15.0f, bottom + 15.0f}, Case{-9.8f, 10.0f, -4.0f},
          Case{50.0f + bottom - above, 25.0f, bottom + 25.0f}}) {
        // For the first case the ball is at 30 - 12.25 - 5.8 = 11.95, giving size 15 and camera
        // height 2.75. At -9.8 the sum is only 8.25, half of which is under 10, so size and height
        // return to their starting values. That low case comes between two high ones, which shows
        // the zoom going both ways.
        BallAt(-13.8f, c.ballY);
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-3) << c.ballY;
        EXPECT_NEAR(At().y, c.cameraY, 1e-3) << c.ballY;
    }

    // Pan: the ball is held at 27 % of the width; rolling back never pulls the camera back.
    BallAt(-13.8f, -9.8f);
    float lastX = At().x;
    // The last position is 193, since the next step of 7 would reach 200. The rollback below
    // starts at 190, so it stays behind the furthest point already followed.
    for (float x = -10.0f; x < 200.0f; x += 7.0f) {
        BallAt(x, -9.8f);
        EXPECT_GE(At().x, lastX);
        lastX = At().x;
    }
    EXPECT_NEAR(camera->WorldToViewportPoint(ball->GetTransform().Position()).x, 0.27f, 1e-3);
    for (float x = 190.0f; x > 100.0f; x -= 5.0f) {
        BallAt(x, -9.8f);
        // Exact equality: even a tiny drift backwards would fail.
        EXPECT_EQ(At().x, lastX);
    }
}

TEST_F(CameraTest, ReportsItsMotionAndCarriesTheWallAndKillBox) {
    Engine::GameObject& wall = runtime->CreateObject("Wall");
    auto& wallBox = wall.AddComponent<Engine::BoxCollider2D>();
    wallBox.SetSize({2, 40});
    Engine::GameObject& kill = runtime->CreateObject("KillBox");
    kill.GetTransform().SetPosition({0, -30, 0});
    auto& killBox = kill.AddComponent<Engine::BoxCollider2D>();
    follow->SetWall(&wallBox);
    follow->SetKillBox(&killBox);
    std::vector<float> moves;
    follow->OnPositionUpdated.Listen([&](float dx) { moves.push_back(dx); });
    game->SetGameState(GameStates::Swing);
    game->SetGameState(GameStates::Ball);
    BallAt(20, -9.8f);
    BallAt(30, -9.8f);
    ASSERT_GE(moves.size(), 2u);
    // Both ball positions are ahead of the start, so the camera is already tracking at 20 and the
    // last reported move is the ball's own 30 - 20 = 10.
    EXPECT_NEAR(moves.back(), 10.0f, 1e-3);
    // The ball rests during the next frame, so this edge still holds when the wall is checked.
    const float left = camera->ViewportToWorldPoint({0, 0.5f, 0}).x;
    runtime->Step();
    // The wall is 2 wide, so a centre 1 left of the edge puts its right face on the edge of the
    // view. The kill box follows in x alone and keeps its height.
    EXPECT_NEAR(wall.GetTransform().Position().x, left - 1.0f, 1e-3);
    EXPECT_NEAR(kill.GetTransform().Position().x, At().x, 1e-3);
    EXPECT_FLOAT_EQ(kill.GetTransform().Position().y, -30.0f);
}

TEST_F(CameraTest, ShadowFadesAndWidensWithHeightAndHidesBelowItsStart) {
    Engine::GameObject& holder = runtime->CreateObject("BallHolder");
    holder.GetTransform().SetPosition({-13.8f, -9.8f, 0});
    // The shadow hangs under a holder that stays put, not under the ball. It takes its x from the
    // ball, while its y remains 0.23 below the holder however high the ball flies.
    Engine::GameObject& shadowObject = runtime->CreateObject("Shadow", &holder.GetTransform());
    auto& sprite = shadowObject.AddComponent<Engine::SpriteRenderer>();
    auto& shadow = shadowObject.AddComponent<ShadowController>();
    shadow.SetTarget(ball);
    shadow.SetSprite(&sprite);
    runtime->Step();
    EXPECT_NEAR(shadowObject.GetTransform().Position().y, -9.8f - 0.23f, 1e-4);
    game->SetGameState(GameStates::Swing);
    game->SetGameState(GameStates::Ball);
    struct Case {
        float rise, alpha, scale;
    };
    for (const Case& c :
         {Case{0.0f, 0.4f, 1.0f}, Case{10.0f, 0.225f, 1.5f}, Case{20.0f, 0.05f, 2.0f},
          Case{35.0f, 0.05f, 2.0f}, Case{-0.5f, 0.0f, 1.002f}}) {
        // Over the first 20 units alpha falls from 0.4 to 0.05 and scale grows from 1 to 2;
        // halfway, at 10, that is 0.4 - 0.175 = 0.225 and 1.5. The row at 35 shows both holding
        // their end values, and the row at -0.5 is below the start, where the shadow is invisible.
        BallAt(5.0f, -9.8f + c.rise);
        EXPECT_NEAR(sprite.GetColor().a, c.alpha, 1e-4) << c.rise;
        EXPECT_NEAR(shadowObject.GetTransform().LocalScale().x, c.scale, 1e-4) << c.rise;
        EXPECT_NEAR(shadowObject.GetTransform().Position().x, 5.0f, 1e-4);
        EXPECT_NEAR(shadowObject.GetTransform().Position().y, -9.8f - 0.23f, 1e-4);
    }
}

}  // namespace
}  // namespace Gorsefield
