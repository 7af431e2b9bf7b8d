/*
 * Checks how Event<int> keeps and calls its handlers: call order, duplicates, removal, changes
 * made while it is invoking, and components destroyed while still attached. The fixture's two
 * listeners append their name and the invoked value to one shared log, so b7, a7, b7 tells who
 * ran, in what order and with which argument. The last test needs a Runtime, because components
 * are created and freed through it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    Listener* other = nullptr;

    void Handle(int v) { log->push_back(name + std::to_string(v)); }
    // Runs from inside Invoke, so it changes the handler list in the middle of a call. Both event
    // and other are null by default and must be set first.
    void AttachOtherDuringInvoke(int v) {
        Handle(v);
        event->Attach(other, &Listener::Handle);
    }
    void DetachOtherDuringInvoke(int v) {
        Handle(v);
        event->Detach(other, &Listener::Handle);
    }
};

struct EventTest : ::testing::Test {
    std::vector<std::string> log;
    Event<int> event;
    Listener a{&log, "a"}, b{&log, "b"};
};

TEST_F(EventTest, NoListenersIsANoOp) {
    EXPECT_FALSE(event.HasListeners());
    event.Invoke(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, InvokesInAttachOrderAndDuplicatesRunTwice) {
    event.Attach(&b, &Listener::Handle);
    event.Attach(&a, &Listener::Handle);
    event.Attach(&b, &Listener::Handle);
    event.Invoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b7", "a7", "b7"}));
}

TEST_F(EventTest, DetachRemovesOneAttachmentTheLastOne) {
    event.Attach(&a, &Listener::Handle);
    event.Attach(&b, &Listener::Handle);
    event.Attach(&a, &Listener::Handle);
    // The handler of a is attached first and third. The log a1, b1 shows that the third went;
    // losing the first would give b1, a1.
    event.Detach(&a, &Listener::Handle);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    event.Detach(&a, &Listener::Handle);
    event.Detach(&a, &Listener::Handle);  // nothing left to remove
    event.Detach(&b, &Listener::Handle);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, ChangesDuringInvokeTakeEffectNextTime) {
    a.event = &event;
    a.other = &b;
    event.Attach(&a, &Listener::AttachOtherDuringInvoke);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    log.clear();
    // Attaching a again puts it behind b, so b logs b2 before a removes it.
    event.Detach(&a, &Listener::AttachOtherDuringInvoke);
    event.Attach(&a, &Listener::DetachOtherDuringInvoke);
    event.Invoke(2);  // b, attached during the first call, runs now; a detaches it
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "a2"}));
    log.clear();
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));
}

TEST_F(EventTest, DifferentMethodsOfOneObjectAreDifferentHandlers) {
    a.event = &event;
    a.other = &b;
    event.Attach(&a, &Listener::Handle);
    // The object matches but the method does not, so nothing is removed.
    event.Detach(&a, &Listener::AttachOtherDuringInvoke);
    EXPECT_TRUE(event.HasListeners());
}

struct CountingComponent : Component {
    int* calls = nullptr;
    void Handle(int) { ++*calls; }
};

TEST(EventLifetime, SkipsComponentsThatWereDestroyed) {
    Runtime runtime;
    Event<int> event;
    int calls = 0;
    auto& c = runtime.CreateObject("o").AddComponent<CountingComponent>();
    c.calls = &calls;
    event.Attach(&c, &CountingComponent::Handle);
    event.Invoke(1);
    Destroy(c.GetGameObject());
    // This call meets a component that is destroyed but not yet freed, the next one a component
    // whose memory is gone.
    event.Invoke(2);
    runtime.Step();  // frees it
    event.Invoke(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
