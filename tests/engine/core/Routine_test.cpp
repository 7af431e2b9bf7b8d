/*
 * Checks in which frame a routine resumes after each kind of wait, and what ends it early. Timed's
 * routines log a label with the frame number, such as next@1, so the log gives the timing
 * directly. SetUp runs frame 0; a routine started after it runs at once to its first co_await and
 * still logs frame 0, and each further Step is one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// 50 frames a second: frame n starts at n / 50 s.
constexpr int kRate = 50;

struct Timed : Component {
    std::vector<std::string>* log = nullptr;
    float wait = 0.0f;
    bool flag = false;

    void Mark(const std::string& what) {
        log->push_back(what + "@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitSeconds() {
        co_await Seconds{wait};
        Mark("seconds");
    }
    Routine Frames() {
        Mark("start");
        co_await NextFrame{};
        Mark("next");
        co_await EndOfFrame{};
        Mark("end");
        co_await NextFrame{};
        Mark("next2");
    }
    Routine WaitFlag() {
        co_await Until([this] { return flag; });
        Mark("until");
    }
    Routine Child() {
        Mark("child");
        co_await NextFrame{};
        Mark("child-done");
    }
    Routine Parent() {
        // The child starts at once, and its end resumes the parent in the same frame:
        // child-done@1, parent@1 and the second child@1 all fall in frame 1.
        co_await Child();
        Mark("parent");
        co_await Child();
        Mark("parent2");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine DestroySelf() {
        co_await NextFrame{};
        Destroy(GetGameObject());
        Mark("after-destroy");  // runs on to the next suspension
        co_await NextFrame{};
        Mark("never");
    }
};

struct RoutineTest : ::testing::Test {
    Runtime runtime;
    std::vector<std::string> log;
    Timed* t = nullptr;

    void SetUp() override {
        runtime.GetApplication().targetFrameRate = kRate;
        t = &runtime.CreateObject("t").AddComponent<Timed>();
        t->log = &log;
        runtime.Step();  // frame 0
    }
    // Returns with the given frame already run, and does nothing if that frame has been reached
    // before.
    void StepTo(std::uint64_t frame) {
        while (Time::FrameCount() < frame)
            runtime.Step();
    }
};

TEST_F(RoutineTest, SecondsResumesAtTheDeadlineAndNotBefore) {
    // Started in frame 0 (t = 0): 0.2 s is frame 10; 0.19 s is frame 10 too (first frame past it).
    struct Case {
        float wait;
        // The last frame in which the log must still be empty; firesAt is the frame in which the
        // mark must appear.
        std::uint64_t silentThrough;
        std::uint64_t firesAt;
    };
    // 0.21 s is 10.5 frames and so resumes in frame 11. A wait of 0 still gives up the current
    // frame and resumes in frame 1.
    for (const Case c :
         {Case{0.2f, 9, 10}, Case{0.19f, 9, 10}, Case{0.21f, 10, 11}, Case{0.0f, 0, 1}}) {
        // The expected frames count from 0 in each case, so each needs a Runtime of its own.
        Runtime r;
        r.GetApplication().targetFrameRate = kRate;
        std::vector<std::string> l;
        auto& timed = r.CreateObject("t").AddComponent<Timed>();
        timed.log = &l;
        timed.wait = c.wait;
        r.Step();
        timed.StartRoutine(timed.WaitSeconds());
        while (Time::FrameCount() < c.silentThrough)
            r.Step();
        EXPECT_TRUE(l.empty()) << c.wait;
        while (Time::FrameCount() < c.firesAt)
            r.Step();
        EXPECT_EQ(l, std::vector<std::string>{"seconds@" + std::to_string(c.firesAt)}) << c.wait;
    }
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    t->StartRoutine(t->Frames());
    StepTo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "end@1", "next2@2"}));
}

TEST_F(RoutineTest, UntilWaitsForThePredicate) {
    t->StartRoutine(t->WaitFlag());
    StepTo(3);
    EXPECT_TRUE(log.empty());
    // Frame 3 is over by now, so frame 4 is the first in which the predicate can be true.
    t->flag = true;
    runtime.Step();
    EXPECT_EQ(log, std::vector<std::string>{"until@4"});
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    t->StartRoutine(t->Parent());
    StepTo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child@0", "child-done@1", "parent@1", "child@1",
                                             "child-done@2", "parent2@2"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
    t->StartRoutine(t->Forever());
    runtime.Step();
    t->GetGameObject().SetActive(false);
    runtime.Step();
    t->GetGameObject().SetActive(true);  // does not come back
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick@0", "tick@1"}));
    // The routine is dropped for good rather than paused, which is why activating the object again
    // added no tick.
    EXPECT_EQ(runtime.GetRoutines().LiveCount(), 0u);

    // Three Steps have followed SetUp, so this logs tick@3 at once. Destroy comes before frame 4,
    // and tick@3 must stay the last entry.
    t->StartRoutine(t->Forever());
    Destroy(t->GetGameObject());
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(log.back(), "tick@3");
    EXPECT_EQ(runtime.GetRoutines().LiveCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    t->StartRoutine(t->Forever());
    // The counterpart to SetActive(false), which ends routines: tick@1 is still logged after this
    // switch.
    t->SetEnabled(false);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick@0", "tick@1"}));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    // The routine is still running when it destroys its object, so the object has to last at least
    // until the next co_await, where the routine ends.
    t->StartRoutine(t->DestroySelf());
    StepTo(4);
    EXPECT_EQ(log, std::vector<std::string>{"after-destroy@1"});
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId first = t->StartRoutine(t->Forever());
    t->StartRoutine(t->WaitFlag());
    // The stopped routine had already logged tick@0 on starting. The other one belongs to the same
    // component and must still resume.
    t->StopRoutine(first);
    t->flag = true;
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick@0", "until@1"}));
}

}  // namespace
}  // namespace Engine
