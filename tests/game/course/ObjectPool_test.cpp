/*
 * Checks how a GameObjectPool hands out copies of an inactive flag icon, takes them back and grows
 * when it runs dry. Each test sets the number to pool before calling Init, which creates the
 * copies under a child named ObstaclePool. Warnings from the log are collected in the fixture, so
 * a test can tell a reused copy from a newly made one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/course/GameObjectPool.h"

namespace Gorsefield {
namespace {

struct ObjectPoolTest : ::testing::Test {
    std::vector<std::string> warnings;
    Engine::Runtime runtime;
    GameObjectPool* pool = nullptr;

    void SetUp() override {
        // The sink captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view m) {
            if (level == Engine::Log::Level::Warning) warnings.emplace_back(m);
        });
        Engine::GameObject& icon = runtime.CreateObject("FlagIcon");
        icon.SetActive(false);
        pool = &runtime.CreateObject("FlagIconPool").AddComponent<GameObjectPool>();
        pool->SetTemplate(&icon);
    }
    void TearDown() override { Engine::Log::SetSink(nullptr); }
};

TEST_F(ObjectPoolTest, AnEmptyPoolGrowsByOneWithAWarningEachTime) {
    pool->SetNumberToPool(0);
    pool->Init();
    Engine::Transform* parent = pool->GetTransform().Find("ObstaclePool");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->ChildCount(), 0);

    Engine::GameObject* first = pool->GetPooledObject();
    Engine::GameObject* second = pool->GetPooledObject();
    // The type named in the warning is the name of the pool's own object, and there is one warning
    // for each request that found the pool empty.
    EXPECT_EQ(warnings,
              (std::vector<std::string>(2, "** NO POOLED OBJECTS OF TYPE: FlagIconPool **")));
    EXPECT_TRUE(first->ActiveSelf());
    pool->ReturnPooledObject(first);
    EXPECT_EQ(pool->GetPooledObject(), first);  // reused, no new warning
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_NE(first, second);
}

TEST_F(ObjectPoolTest, CopiesComeBackFirstInFirstOutAndTidy) {
    pool->SetNumberToPool(2);
    pool->Init();
    Engine::GameObject* a = pool->GetPooledObject();
    Engine::GameObject* b = pool->GetPooledObject();
    Engine::GameObject& elsewhere = runtime.CreateObject("Course");
    b->GetTransform().SetParent(&elsewhere.GetTransform());
    b->GetTransform().SetPosition({40, 3, 0});
    // Returned in the opposite order to that in which they were taken, so getting b first shows a
    // queue and not a stack.
    pool->ReturnPooledObject(b);
    pool->ReturnPooledObject(a);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform().Parent()->GetGameObject().Name(), "ObstaclePool");
    EXPECT_EQ(b->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(pool->GetPooledObject(), b);
    EXPECT_EQ(pool->GetPooledObject(), a);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace Gorsefield
