#include <benchmark/benchmark.h>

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
    for (auto _ : state)
        event.Invoke(1);
    benchmark::DoNotOptimize(sinks[9].total);
}
BENCHMARK(EventDispatchToTenListeners);

struct Ticker : Engine::Component {
    long ticks = 0;
    Engine::Routine Run() {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

void ThousandLiveRoutines(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& ticker = runtime.CreateObject("t").AddComponent<Ticker>();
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

}  // namespace
