/*
 * Steps a Runtime frame by frame and checks what it calls on components and when: the phases of a
 * frame, waking, enabling and destruction, then copying of object trees, the Instance lookup and
 * poses under a parent. Callbacks are written to a log owned by the test, and the tests compare it
 * before and after a Step. That split matters because SetActive calls back at once, while Destroy
 * marks the object at once and leaves its callbacks to the next Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Writes each callback as id:name, for example a:Awake, so a callback that should not have run
// shows up as an extra entry in the log.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    Probe() = default;
    Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}

    void Note(const char* what) { log->push_back(id + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Phases : Component {
    std::vector<std::string>* log = nullptr;
    void Start() override {
        // A started routine runs at once up to its first co_await. FrameRoutine therefore logs
        // from the next frame on, while EndRoutine can already log at the end of this one.
        StartRoutine(FrameRoutine());
        StartRoutine(EndRoutine());
    }
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    Routine FrameRoutine() {
        for (;;) {
            co_await NextFrame{};
            log->push_back("Routine");
        }
    }
    Routine EndRoutine() {
        for (;;) {
            co_await EndOfFrame{};
            log->push_back("EndOfFrame");
        }
    }
};

// Logs the hooks that run between the component callbacks, so that one list shows both:
// PhysicsStep comes after FixedUpdate, and Input before Update.
struct MarkStep : Subsystem {
    std::vector<std::string>* log = nullptr;
    void OnFixedStep(float) override { log->push_back("PhysicsStep"); }
    void OnInput() override { log->push_back("Input"); }
    void OnRender() override { log->push_back("Render"); }
};

TEST(FrameOrder, PhasesRunInTheirFixedOrder) {
    Runtime runtime;
    runtime.GetApplication().targetFrameRate = 50;  // one fixed step of 0.02 s a frame
    std::vector<std::string> log;
    auto sub = std::make_unique<MarkStep>();
    // Must be set before the move below, which leaves sub empty.
    sub->log = &log;
    runtime.AddSubsystem(std::move(sub));
    runtime.CreateObject("p").AddComponent<Phases>().log = &log;
    runtime.Step();
    // The first frame also runs Start and sets the routines going, so the order is read from the
    // second.
    log.clear();
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "PhysicsStep", "Input", "Update",
                                             "Routine", "LateUpdate", "Render", "EndOfFrame"}));
}

TEST(Lifecycle, OrderFromCreationToDestruction) {
    std::vector<std::string> log;  // outlives the runtime, which destroys what is left
    Runtime runtime;
    GameObject& o = runtime.CreateObject("o");
    o.AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    // Start waits for the first frame and comes right before Update. FixedUpdate would be logged
    // too, but this first frame has none.
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                             "a:LateUpdate"}));
    log.clear();
    Destroy(o);
    EXPECT_TRUE(o.IsDestroyed());
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    // The destroyed object gets its two closing calls and no further Update or LateUpdate in this
    // frame.
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivated) {
    std::vector<std::string> log;  // outlives the runtime, which destroys what is left
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("parent");
    // Switched off before the child exists, so the probe is added to an object that is inactive
    // through its parent, and even Awake has to wait.
    parent.SetActive(false);
    GameObject& child = runtime.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>(&log, "c");
    runtime.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.clear();
    // Only the parent is switched, yet the child's probe hears of it at once, with no Step
    // between.
    parent.SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"c:OnDisable"});
}

TEST(Lifecycle, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    std::vector<std::string> log;  // outlives the runtime, which destroys what is left
    Runtime runtime;
    GameObject& o = runtime.CreateObject("o");
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>(&log, "p");
    // Disabled while the object is still inactive, so the two switches can be told apart:
    // activating the object brings Awake alone. Enabling the component later adds OnEnable and
    // Start, without a second Awake.
    p.SetEnabled(false);
    o.SetActive(true);
    runtime.Step();
    EXPECT_EQ(log, std::vector<std::string>{"p:Awake"});
    p.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update",
                                             "p:LateUpdate"}));
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildren) {
    std::vector<std::string> log;  // outlives the runtime, which destroys what is left
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("parent");
    GameObject& child = runtime.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>(&log, "c");
    // Refers to the child while Destroy names only the parent, so an empty reference shows that
    // destruction reaches down the tree before any Step.
    WeakRef<Probe> ref(child.GetComponent<Probe>());
    Destroy(parent);
    EXPECT_FALSE(ref);  // a reference knows at once
    runtime.Step();
    EXPECT_EQ(runtime.ObjectCount(), 0u);
    EXPECT_EQ(log.back(), "c:OnDestroy");
}

TEST(Lifecycle, ACopySwitchedOffWhileASceneBuildsIsDisabledAndStaysQuiet) {
    std::vector<std::string> log;  // outlives the runtime, which destroys what is left
    Runtime runtime;
    runtime.GetScenes().Register("Pool", [&log](Runtime& r) {
        GameObject& templates = r.CreateObject("templates");
        GameObject& original = r.CreateObject("original", &templates.GetTransform());
        original.AddComponent<Probe>(&log, "p");
        templates.SetActive(false);
        // The copy is switched off while the scene is still being built, before any frame has run.
        r.Instantiate(original).SetActive(false);
    });
    ASSERT_TRUE(runtime.GetScenes().LoadScene("Pool"));
    runtime.Step();
    // Whatever woke in the build went quiet again: every enable has its disable, nothing runs.
    const auto count = [&](const char* line) { return std::count(log.begin(), log.end(), line); };
    // The counts are compared instead of a full log, because the test leaves open whether anything
    // woke during the build: none of each passes, and so does one of each.
    EXPECT_EQ(count("p:OnEnable"), count("p:OnDisable"));
    EXPECT_EQ(count("p:Update"), 0);
}

struct Holder : Component {
    WeakRef<Holder> buddy;
    int value = 0;
    // A copied buddy still points where the original's did. Map turns a target inside the copied
    // tree into its copy and gives back a target outside it unchanged.
    void OnCloned(const CloneMap& map) override { buddy = map.Map(buddy.Get()); }
};

TEST(Instantiate, CopiesTheTreeAndRepointsInnerReferences) {
    Runtime runtime;
    GameObject& root = runtime.CreateObject("row");
    root.SetTag("Row");
    root.GetTransform().SetLocalPosition({3, 4, 0});
    GameObject& label = runtime.CreateObject("label", &root.GetTransform());
    auto& rootHolder = root.AddComponent<Holder>();
    auto& labelHolder = label.AddComponent<Holder>();
    rootHolder.buddy = &labelHolder;
    rootHolder.value = 5;
    GameObject& outside = runtime.CreateObject("outside");
    // The root's buddy lies inside the tree and the label's outside, so one copy covers both
    // cases: the first must be repointed and the second kept.
    labelHolder.buddy = &outside.AddComponent<Holder>();

    GameObject& copy = runtime.Instantiate(root);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    GameObject& copiedLabel = copy.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(copiedLabel.Name(), "label");
    EXPECT_EQ(copy.Tag(), "Row");
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(copy.GetComponent<Holder>()->value, 5);
    EXPECT_EQ(copy.GetComponent<Holder>()->buddy.Get(), copiedLabel.GetComponent<Holder>());
    EXPECT_EQ(copiedLabel.GetComponent<Holder>()->buddy.Get(), outside.GetComponent<Holder>());
    EXPECT_NE(copy.GetInstanceID(), root.GetInstanceID());
}

struct Manager : Component {};

TEST(InstanceAccessor, SearchesCachesAndSearchesAgainAfterDestroy) {
    Runtime runtime;
    // Asked before there is any Manager, so a remembered miss would make the next call fail.
    EXPECT_EQ(Instance<Manager>(), nullptr);
    auto& first = runtime.CreateObject("m1").AddComponent<Manager>();
    auto& second = runtime.CreateObject("m2").AddComponent<Manager>();
    EXPECT_EQ(Instance<Manager>(), &first);
    // Destroys the component and not its object. No Step follows, so the remembered first must be
    // given up at once, before it is freed.
    Destroy(first);
    EXPECT_EQ(Instance<Manager>(), &second);
}

TEST(TransformHierarchy, WorldPoseFollowsParentsAndSurvivesReparenting) {
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("p");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = runtime.CreateObject("c", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The child's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0)
    // and moved by the parent's position to (10, 2, 0).
    const Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_FLOAT_EQ(child.GetTransform().Rotation(), 90);
    // Leaving the parent keeps the world pose, so the local values have to take it over: y stays
    // 2, and the local scale goes from 1 to 2 * 1 = 2.
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().Position().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

}  // namespace
}  // namespace Engine
