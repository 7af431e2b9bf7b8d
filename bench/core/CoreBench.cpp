/*
 * Times core engine paths with no display created: event dispatch, coroutines, per-frame component
 * calls, a mostly inactive pool and lookups by type. Each benchmark builds its objects first, so
 * only the call or step inside its loop is counted. The small components and counters just give
 * the engine something to call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace {

struct Sink {
    long total = 0;
    void Handle(int v) { total += v; }
};

void EventDispatchToTenListeners(benchmark::State& state) {
    Engine::Event<int> event;
    Sink sinks[10];
    for (Sink& s : sinks)
        event.Attach(&s, &Sink::Handle);
    // One iteration is one Invoke with ten handlers attached, so the reported time covers all ten
    // calls, not one.
    for (auto _ : state)
        event.Invoke(1);
    benchmark::DoNotOptimize(sinks[9].total);
}
BENCHMARK(EventDispatchToTenListeners);

struct Ticker : Engine::Component {
    long ticks = 0;
    Engine::Routine Run() {
        // The loop has no end; without the co_await it would never hand control back to the frame.
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

void ThousandLiveRoutines(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& ticker = runtime.CreateObject("t").AddComponent<Ticker>();
    // All 1000 routines belong to one component and add to one counter, so the cost is in the
    // routines and not in walking many objects.
    for (int i = 0; i < 1000; ++i)
        ticker.StartRoutine(ticker.Run());
    for (auto _ : state)
        runtime.Step();
    benchmark::DoNotOptimize(ticker.ticks);
}
BENCHMARK(ThousandLiveRoutines);

struct Idle : Engine::Component {
    int frames = 0;
    void Update() override { ++frames; }
};

void EmptyFrameWithTwoThousandComponents(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        Engine::GameObject& o = runtime.CreateObject("o");
        o.AddComponent<Idle>();
        o.AddComponent<Idle>();
    }
    for (auto _ : state)
        runtime.Step();
}
BENCHMARK(EmptyFrameWithTwoThousandComponents);

// A pool as the course keeps them: most objects switched off, a few live with a component each
// that takes no per-frame call. The frame should cost what the live ones cost.
struct Pooled : Engine::Component {};

void FrameWithAThousandPooledObjectsTwentyLive(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<Engine::GameObject*> pool;
    for (int i = 0; i < 1000; ++i) {
        Engine::GameObject& o = runtime.CreateObject("piece");
        o.AddComponent<Idle>();
        o.AddComponent<Pooled>();
        pool.push_back(&o);
    }
    // Indices 0 to 19 stay active and the other 980 are switched off.
    for (int i = 20; i < 1000; ++i)
        pool[static_cast<std::size_t>(i)]->SetActive(false);
    // Takes any work left over from the switching off out of the timed frames.
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
}
BENCHMARK(FrameWithAThousandPooledObjectsTwentyLive);

// Managers looked up every frame: one that is missing, a component on an object, a subsystem.
struct Absent : Engine::Component {};
struct Physicsish : Engine::Subsystem {};

void TypeLookupsAmongAThousandObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        last = &runtime.CreateObject("o");
        last->AddComponent<Pooled>();
        last->AddComponent<Idle>();
    }
    // Asked for once beforehand so that any first-call cost is not timed.
    runtime.GetSubsystem<Physicsish>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(runtime.FindObjectOfType<Absent>());
        benchmark::DoNotOptimize(last->GetComponent<Idle>());
        benchmark::DoNotOptimize(&runtime.GetSubsystem<Physicsish>());
    }
}
BENCHMARK(TypeLookupsAmongAThousandObjects);

}  // namespace
