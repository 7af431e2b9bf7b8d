#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

struct Ticker : Component {
    Log* log = nullptr;
    std::string id;
    std::function<void()> onUpdate;
    Ticker(Log* l, std::string i) : log(l), id(std::move(i)) {}
    void Update() override {
        log->push_back(id);
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { log->push_back(id + ".late"); }
};

// Only the base class's calls: left off the passes, with nothing to see.
struct Quiet : Component {};

// Overrides the call and passes it up to a class that does not: called every frame all the same.
struct Middle : Component {};
struct Leaf : Middle {
    int frames = 0;
    void Update() override {
        Middle::Update();
        ++frames;
    }
};

Log Frame(Runtime& runtime, Log& log) {
    log.clear();
    runtime.Step();
    return log;
}

TEST(UpdateOrder, FollowsObjectCreationThenAttachmentWhateverHappensInBetween) {
    Log log;
    Runtime runtime;
    GameObject& first = runtime.CreateObject("first");
    GameObject& second = runtime.CreateObject("second");
    second.AddComponent<Ticker>(&log, "b1");
    first.AddComponent<Quiet>();
    first.AddComponent<Ticker>(&log, "a1");
    auto& leaf = second.AddComponent<Leaf>();
    runtime.Step();
    // Added a frame later to the earlier object: still called before the later object's.
    first.AddComponent<Ticker>(&log, "a2");
    runtime.Step();
    EXPECT_EQ(Frame(runtime, log), (Log{"a1", "a2", "b1", "a1.late", "a2.late", "b1.late"}));

    // A pooled object switched off and on again keeps its place.
    first.SetActive(false);
    EXPECT_EQ(Frame(runtime, log), (Log{"b1", "b1.late"}));
    first.SetActive(true);
    EXPECT_EQ(Frame(runtime, log), (Log{"a1", "a2", "b1", "a1.late", "a2.late", "b1.late"}));
    EXPECT_EQ(leaf.frames, 5);  // every frame since it was added
}

TEST(UpdateOrder, ChangesDuringAPassActAsAWalkOverEveryObjectWould) {
    Log log;
    Runtime runtime;
    auto& a = runtime.CreateObject("a").AddComponent<Ticker>(&log, "a");
    auto& b = runtime.CreateObject("b").AddComponent<Ticker>(&log, "b");
    auto& c = runtime.CreateObject("c").AddComponent<Ticker>(&log, "c");
    auto& d = runtime.CreateObject("d").AddComponent<Ticker>(&log, "d");
    runtime.Step();
    a.SetEnabled(false);
    d.GetGameObject().SetActive(false);
    // b wakes one before it (its turn has passed) and one after it (called this pass), and
    // switches off c, which it has not reached.
    b.onUpdate = [&] {
        a.SetEnabled(true);
        d.GetGameObject().SetActive(true);
        c.SetEnabled(false);
        b.onUpdate = nullptr;
    };
    log.clear();
    runtime.Step();
    EXPECT_EQ(log, (Log{"b", "d", "a.late", "b.late", "d.late"}));

    // Destroyed during the pass: skipped at once, freed at the end of the frame.
    a.onUpdate = [&] { Destroy(b.GetGameObject()); };
    EXPECT_EQ(Frame(runtime, log), (Log{"a", "d", "a.late", "d.late"}));
    a.onUpdate = nullptr;
    EXPECT_EQ(Frame(runtime, log), (Log{"a", "d", "a.late", "d.late"}));
    EXPECT_EQ(runtime.ObjectCount(), 3u);
}

}  // namespace
}  // namespace Engine
