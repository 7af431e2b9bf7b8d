// A ball set far down the course moves the view thousands of pieces at once: the ground strips
// must cover it again in that frame, in order, and a strip that can no longer advance (float
// steps too small to move it) must still end.
#include <gtest/gtest.h>

#include <vector>

#include "game/course/CourseTestSupport.h"
#include "game/course/PieceStrip.h"

namespace Gorsefield {
namespace {

struct FarViewTest : Testing::CourseTest {
    std::vector<Engine::SpriteRenderer*> spare;
    PieceStrip strip;
    int placed = 0;

    void SetUp() override {
        CourseTest::SetUp();
        for (int i = 0; i < 8; ++i)
            spare.push_back(&runtime->CreateObject("Piece").AddComponent<Engine::SpriteRenderer>());
        strip.Begin(10.0f, 6);
        for (int i = 0; i < 6; ++i) {
            Engine::SpriteRenderer* piece = spare.back();
            spare.pop_back();
            piece->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
            strip.Add(*piece);
        }
    }
    PieceStrip::Hooks Hooks() {
        return {.take = [this]() -> Engine::SpriteRenderer* {
                    if (spare.empty()) return nullptr;
                    Engine::SpriteRenderer* p = spare.back();
                    spare.pop_back();
                    return p;
                },
                .giveBack = [this](Engine::SpriteRenderer& p) { spare.push_back(&p); },
                .place =
                    [this](Engine::SpriteRenderer&, const Engine::Vector3& last) {
                        ++placed;
                        return Engine::Vector3{last.x + 10.0f, last.y, 0.0f};
                    }};
    }
};

TEST_F(FarViewTest, AViewFarAheadIsCoveredInOneRecycleWithPiecesInOrder) {
    const EnvironmentScreen screen{30.0f, 100000.0f};
    strip.Recycle(screen, 3, Hooks());
    const auto& pieces = strip.Active();
    ASSERT_EQ(pieces.size(), 6u);
    const float limit = screen.leftEdge - 15.0f;
    EXPECT_GE(pieces.front()->GetTransform().Position().x, limit);
    for (std::size_t i = 1; i < pieces.size(); ++i)
        EXPECT_FLOAT_EQ(
            pieces[i]->GetTransform().Position().x - pieces[i - 1]->GetTransform().Position().x,
            10.0f);
    EXPECT_GT(placed, 9000) << "every piece on the way was laid, so piece counts stay right";
}

TEST_F(FarViewTest, AStripThatCannotCatchUpStopsAtTheBound) {
    strip.Recycle({30.0f, 1e12f}, 3, Hooks());
    EXPECT_LE(placed, PieceStrip::kMaxPiecesPerRecycle + 6);
    EXPECT_EQ(strip.Active().size(), 6u);
}

}  // namespace
}  // namespace Gorsefield
