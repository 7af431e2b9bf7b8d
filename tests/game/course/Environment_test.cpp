/*
 * Slides the camera along a strip of pooled ground pieces and checks which pieces are laid,
 * recycled, or turned into flag pieces. Each test calls MakeStrip itself, so a flag manager can be
 * created and laid out beforehand where one is needed. Recycling happens only in the Ball state,
 * so the tests of a moving strip switch to it first.
 */
#include <gtest/gtest.h>

#include "game/course/CourseTestSupport.h"
#include "game/course/EnvironmentController.h"
#include "game/course/FlagManager.h"
#include "game/course/FlagSectionController.h"
#include "game/course/ParallaxController.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;

// A strip of 10-unit pieces under a 30-unit view.
struct EnvironmentTest : Testing::CourseTest {
    EnvironmentController* strip = nullptr;
    SpritePool* groundPool = nullptr;
    SpritePool* flagPool = nullptr;

    void SetUp() override {
        CourseTest::SetUp();
        camera->SetOrthographicSize(SizeForWidth(30.0f));
    }
    void MakeStrip() {
        Engine::GameObject& o = runtime->CreateObject("Fairway");
        // Kept inactive until pools and camera are set, so the strip does not start up half wired.
        o.SetActive(false);
        o.GetTransform().SetPosition({0, -3, 0});
        const Engine::Sprite sprite = PieceSprite(10.0f);
        groundPool = &MakePool(o, "GroundPool", sprite, TallowmereConstants::TAG_GROUND, 12);
        // Built by hand instead of through MakePool, because a flag piece also needs a
        // FlagSectionController on its template.
        Engine::GameObject& flagTemplate = runtime->CreateObject("FlagTemplate");
        flagTemplate.SetTag(TallowmereConstants::TAG_GROUND_FLAG);
        flagTemplate.AddComponent<Engine::SpriteRenderer>(sprite);
        flagTemplate.AddComponent<FlagSectionController>();
        flagTemplate.SetActive(false);
        flagPool = &runtime->CreateObject("FlagPool", &o.GetTransform()).AddComponent<SpritePool>();
        flagPool->SetTemplate(flagTemplate.GetComponent<Engine::SpriteRenderer>());
        flagPool->SetNumberToPool(4);
        strip = &o.AddComponent<EnvironmentController>();
        strip->SetGroundPool(groundPool);
        strip->SetFlagPool(flagPool);
        strip->SetCamera(camera);
        o.SetActive(true);
        strip->Reset();
        Frames(2);
    }
    float Left() const { return camera->ViewportToWorldPoint({0, 0, 0}).x; }
    // Shifts the camera and runs one frame. A shift well past a piece's width would ask the strip
    // to recycle several pieces at once.
    void MoveCamera(float dx) {
        camera->GetTransform().Translate({dx, 0, 0});
        runtime->Step();
    }
};

TEST_F(EnvironmentTest, SetUpLaysSevenPiecesFromTheLeftEdge) {
    MakeStrip();
    const auto& pieces = strip->ActivePieces();
    ASSERT_EQ(pieces.size(), 7u) << "ceil(30 / 10) + 3 + 1";
    EXPECT_EQ(strip->PiecesUsed(), 7);
    // Positions are centres, so the first piece sits half a width in: the view's left edge is at
    // -15 and the piece at -10.
    EXPECT_NEAR(pieces[0]->GetTransform().Position().x, Left() + 5.0f, 1e-4);
    // The 0.009 overlap is taken once from each later piece and does not add up along the set-up
    // strip: the second is at -0.009, the third at 9.991.
    for (std::size_t i = 1; i < pieces.size(); ++i)
        EXPECT_NEAR(pieces[i]->GetTransform().Position().x,
                    Left() + 5.0f + 10.0f * static_cast<float>(i) - 0.009f, 1e-3);
    EXPECT_FLOAT_EQ(pieces[3]->GetTransform().Position().y, -3.0f);
}

TEST_F(EnvironmentTest, PiecesRecycleOnlyPastOneAndAHalfWidthsAndOnlyInFlight) {
    MakeStrip();
    Engine::SpriteRenderer* first = strip->ActivePieces().front();
    const float firstX = first->GetTransform().Position().x;
    // Limit: left edge - 10 * 3 / 2; the first piece is 5 right of the left edge.
    MoveCamera(20.5f);
    EXPECT_EQ(strip->ActivePieces().front(), first) << "not in flight";
    game->SetGameState(GameStates::Ball);
    // Back to the start before any frame runs in flight; otherwise the earlier 20.5, already past
    // the limit, would recycle the piece at once.
    camera->GetTransform().SetPosition({0, 0, -10});
    // From the start the limit is reached after 5 + 15 = 20 units. This moves 19.99, and the 0.02
    // that follows crosses it.
    MoveCamera(firstX - Left() + 15.0f - 0.01f);
    EXPECT_EQ(strip->ActivePieces().front(), first) << "just short of the bound it stays";
    MoveCamera(0.02f);
    ASSERT_NE(strip->ActivePieces().front(), first);
    // The set-up's spare piece is not replaced: the strip keeps the pieces it needs.
    ASSERT_EQ(strip->ActivePieces().size(), 6u);
    const Engine::Vector3 lastBefore = strip->ActivePieces().back()->GetTransform().Position();
    // Ten more units take the second piece past the limit. With six pieces left and six needed,
    // this one is replaced, so the used count goes from 7 to 8.
    MoveCamera(10.0f);
    ASSERT_EQ(strip->ActivePieces().size(), 6u);
    // A piece added in flight is placed from the last one, 9.991 further on, so here the overlap
    // does build up piece by piece.
    EXPECT_NEAR(strip->ActivePieces().back()->GetTransform().Position().x,
                lastBefore.x + 10.0f - 0.009f, 1e-3);
    EXPECT_EQ(strip->PiecesUsed(), 8);
}

TEST_F(EnvironmentTest, ZoomingOutAddsPiecesAtOnceAndZoomingInKeepsThem) {
    MakeStrip();
    game->SetGameState(GameStates::Ball);
    // The need follows the view's width: ceil(45 / 10) + 3 = 8 here, and ceil(25 / 10) + 3 = 6
    // after zooming back in.
    camera->SetOrthographicSize(SizeForWidth(45.0f));
    runtime->Step();
    EXPECT_EQ(strip->PiecesNeeded(), 8);
    // The growth from 6 to 8 queues two more on top of the set-up's seven.
    EXPECT_EQ(strip->ActivePieces().size(), 9u);
    camera->SetOrthographicSize(SizeForWidth(25.0f));
    runtime->Step();
    EXPECT_EQ(strip->PiecesNeeded(), 6);
    // The surplus is not dropped by the zoom itself; the camera has not moved, so no piece has
    // passed the limit.
    EXPECT_EQ(strip->ActivePieces().size(), 9u);
}

TEST_F(EnvironmentTest, FlagPointsTurnTheirPiecesIntoFlagPieces) {
    auto& flags = runtime->CreateObject("Flags").AddComponent<FlagManager>();
    // Must come before MakeStrip, which lays the first pieces and needs the flag points by then.
    flags.SetupFlagPoints(300, 5);  // pieces 2 to 7
    MakeStrip();
    std::vector<std::string> tags;
    for (auto* piece : strip->ActivePieces())
        tags.push_back(piece->GetGameObject().Tag());
    const std::string g = TallowmereConstants::TAG_GROUND, f = TallowmereConstants::TAG_GROUND_FLAG;
    // Piece numbers count from 0, so the seven laid are 0 to 6: two plain ones, then five with
    // flags. Piece 7 is not laid yet.
    EXPECT_EQ(tags, (std::vector<std::string>{g, g, f, f, f, f, f}));
    auto* section = strip->ActivePieces()[2]->GetComponent<FlagSectionController>();
    EXPECT_FLOAT_EQ(section->Distance(), 2 * FlagManager::kGroundPieceYards);
}

// A long flight after warm-up: every piece of the fairway and of a layer comes from its pool.
TEST_F(EnvironmentTest, LongFlightCreatesAndDestroysNothing) {
    auto& flags = runtime->CreateObject("Flags").AddComponent<FlagManager>();
    flags.SetupFlagPoints(300, 0);
    MakeStrip();
    Engine::GameObject& layerObject = runtime->CreateObject("Hills");
    layerObject.SetActive(false);
    auto& layerPool = MakePool(layerObject, "HillsPool", PieceSprite(40.0f), "Untagged", 5);
    auto& layer = layerObject.AddComponent<ParallaxController>();
    layer.SetSpritePool(&layerPool);
    layer.SetCamera(camera);
    layer.SetSettings({.parallaxSpeed = 0.0f, .ySpacing = 0.5f});
    layerObject.SetActive(true);
    layer.SetupEnvironment();
    game->SetGameState(GameStates::Ball);
    // Warm-up of 240 units, long enough for the spare piece to go and the strip to settle at six
    // before the counts are taken.
    for (int i = 0; i < 120; ++i)
        MoveCamera(2.0f);
    const std::size_t objects = runtime->ObjectCount();
    const std::size_t groundIdle = groundPool->IdleCount(), flagIdle = flagPool->IdleCount();
    for (int i = 0; i < 3000; ++i)
        MoveCamera(3.0f);
    EXPECT_EQ(runtime->ObjectCount(), objects);
    // The two idle counts are added because flag and plain pieces trade places in view. Only the
    // total stays fixed while six are in use.
    EXPECT_EQ(groundPool->IdleCount() + flagPool->IdleCount(), groundIdle + flagIdle);
    EXPECT_EQ(strip->ActivePieces().size(), 6u);
    EXPECT_EQ(layer.ActivePieces().size(), 3u);
    // The camera has covered 240 + 9000 units, about 924 piece widths, which proves that the strip
    // really kept recycling.
    EXPECT_GT(strip->PiecesUsed(), 900);
}

}  // namespace
}  // namespace Gorsefield
