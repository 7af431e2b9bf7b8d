#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/GameRun.h"
#include "render/FrameStats.h"

namespace {

using GameStates = GameRun::GameStates;

// A returning player's main menu: the how-to closed, "Tap to play" glowing and pulsing, the
// course behind it. What the game shows longest on a window without a GPU.
void BM_MainMenuFrameDrawn(benchmark::State& state) {
    GameRun run("menu", "wait-state Menu\nwait 0.5\npress BackButton\nwait 1\n", true,
                [](GameRun& r) { return r.ScriptDone(); });
    if (!run.ok) {
        state.SkipWithError("the menu never came up");
        return;
    }
    RunTimedFrames(state, *run.runtime);
}
BENCHMARK(BM_MainMenuFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The swing as the player sees it: golfer, meter and HUD over the course and its scenery.
void BM_SwingWithCourseDrawn(benchmark::State& state) {
    GameRun run("swing",
                "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
                "wait-state Swing\nwait 0.6\n",
                true, [](GameRun& r) { return r.ScriptDone(); });
    if (!run.ok) {
        state.SkipWithError("the swing never came up");
        return;
    }
    RunTimedFrames(state, *run.runtime);
}
BENCHMARK(BM_SwingWithCourseDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A drawn frame of the ball in the air: sky, parallax, fairway, trail, shadow, gauges and HUD.
// A drive that lands is replaced by a fresh one off the clock.
void BM_FlightFrameDrawn(benchmark::State& state) {
    const auto start = [] {
        return std::make_unique<GameRun>(
            "flight",
            "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
            "wait-state Swing\nwait 1.3\ntap\n",
            true, [](GameRun& r) { return r.In(GameStates::Ball); });
    };
    auto run = start();
    std::vector<double> frames;
    for (auto _ : state) {
        if (!run->ok) {
            state.SkipWithError("the drive never left the tee");
            return;
        }
        const auto began = std::chrono::steady_clock::now();
        run->runtime->Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count());
        if (!run->In(GameStates::Ball)) {
            state.PauseTiming();
            run.reset();
            run = start();
            state.ResumeTiming();
        } else {
            ReportFrameStats(state, *run->runtime);
        }
    }
    ReportMedian(state, frames);
}
BENCHMARK(BM_FlightFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The results screen after a real drive, over the course where the ball stopped.
void BM_ResultsAfterDriveDrawn(benchmark::State& state) {
    GameRun run("results",
                "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
                "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 1.5\n",
                true, [](GameRun& r) { return r.ScriptDone(); });
    if (!run.ok) {
        state.SkipWithError("the results never came up");
        return;
    }
    RunTimedFrames(state, *run.runtime);
}
BENCHMARK(BM_ResultsAfterDriveDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
