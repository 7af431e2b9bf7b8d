#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct Manager : Component {};
struct SpecialManager : Manager {};
struct Other : Component {};

TEST(TypeLookups, StayTrueAsObjectsComeGoAndSwitch) {
    Runtime runtime;
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), nullptr);  // asked first, while there is none
    GameObject& early = runtime.CreateObject("early");
    GameObject& late = runtime.CreateObject("late");
    late.AddComponent<Other>();
    auto& lateManager = late.AddComponent<Manager>();
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), &lateManager);
    // A derived type counts, and an earlier object comes first even when given it later.
    auto& special = early.AddComponent<SpecialManager>();
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), &special);
    EXPECT_EQ(runtime.FindObjectsOfType<Manager>(),
              (std::vector<Manager*>{&special, &lateManager}));
    EXPECT_EQ(runtime.Instance<Manager>(), &special);

    early.SetActive(false);
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), &lateManager);
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(true), &special);
    early.SetActive(true);

    Destroy(special);  // gone from the searches at once, before the frame frees it
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), &lateManager);
    EXPECT_EQ(runtime.Instance<Manager>(), &lateManager);
    runtime.Step();
    Destroy(late);
    runtime.Step();
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), nullptr);
    EXPECT_EQ(runtime.FindObjectsOfType<Manager>(true), std::vector<Manager*>{});
    EXPECT_EQ(runtime.Instance<Manager>(), nullptr);

    // A copy joins the searches too.
    GameObject& copy = runtime.Instantiate(early);
    EXPECT_EQ(runtime.FindObjectOfType<Manager>(), nullptr);
    auto& again = copy.AddComponent<Manager>();
    EXPECT_EQ(runtime.Instance<Manager>(), &again);
}

// Which search a component's type belongs to is worked out once per type: the answers hold
// whichever type was asked for first, and for components made before and after each search.
TEST(TypeLookups, EachSearchHoldsItsTypesWhicheverWasAskedFirst) {
    Runtime runtime;
    GameObject& o = runtime.CreateObject("o");
    auto& special = o.AddComponent<SpecialManager>();
    EXPECT_EQ(runtime.FindObjectsOfType<Other>(), std::vector<Other*>{});
    EXPECT_EQ(runtime.FindObjectsOfType<Manager>(), std::vector<Manager*>{&special});
    EXPECT_EQ(runtime.FindObjectsOfType<SpecialManager>(), std::vector<SpecialManager*>{&special});
    auto& other = o.AddComponent<Other>();
    auto& special2 = o.AddComponent<SpecialManager>();
    auto& plain = o.AddComponent<Manager>();
    EXPECT_EQ(runtime.FindObjectsOfType<Other>(), std::vector<Other*>{&other});
    EXPECT_EQ(runtime.FindObjectsOfType<Manager>(),
              (std::vector<Manager*>{&special, &special2, &plain}));
    EXPECT_EQ(runtime.FindObjectsOfType<SpecialManager>(),
              (std::vector<SpecialManager*>{&special, &special2}));
}

struct Counter : Subsystem {
    int n = 0;
};
struct FancyCounter : Counter {};

TEST(TypeLookups, SubsystemsAreFoundOnceAndKept) {
    Runtime runtime;
    EXPECT_EQ(runtime.FindSubsystem<Counter>(), nullptr);
    runtime.AddSubsystem(std::make_unique<FancyCounter>());
    Counter& counter = runtime.GetSubsystem<Counter>();  // the derived one already there
    EXPECT_NE(dynamic_cast<FancyCounter*>(&counter), nullptr);
    EXPECT_EQ(&runtime.GetSubsystem<FancyCounter>(), &counter);
    EXPECT_EQ(runtime.FindSubsystem<Counter>(), &counter);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

struct Named {
    virtual ~Named() = default;
    virtual int Id() const = 0;
};
struct Tagged : Component, Named {
    int Id() const override { return 7; }
};

TEST(TypeLookups, GetComponentIsRememberedUntilTheObjectsComponentsChange) {
    Runtime runtime;
    GameObject& o = runtime.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Manager>(), nullptr);
    auto& other = o.AddComponent<Other>();
    auto& special = o.AddComponent<SpecialManager>();
    EXPECT_EQ(o.GetComponent<Manager>(), &special);  // asked before it was there
    EXPECT_EQ(o.GetComponent<SpecialManager>(), &special);
    EXPECT_EQ(other.GetComponent<Other>(), &other);
    auto& plain = o.AddComponent<Manager>();
    EXPECT_EQ(o.GetComponent<Manager>(), &special);
    Destroy(special);
    EXPECT_EQ(o.GetComponent<Manager>(), &plain);
    EXPECT_EQ(o.GetComponent<SpecialManager>(), nullptr);
    runtime.Step();
    EXPECT_EQ(o.GetComponent<Manager>(), &plain);

    // Interfaces beside Component are found by a cross cast, as before.
    EXPECT_EQ(o.GetComponent<Named>(), nullptr);
    auto& tagged = o.AddComponent<Tagged>();
    ASSERT_EQ(o.GetComponent<Named>(), static_cast<Named*>(&tagged));
    EXPECT_EQ(o.GetComponent<Named>()->Id(), 7);
    EXPECT_EQ(runtime.FindObjectOfType<Named>(), static_cast<Named*>(&tagged));
}

}  // namespace
}  // namespace Engine
