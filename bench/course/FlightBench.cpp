#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/harness/Script.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "game/GameRun.h"
#include "game/core/GameManager.h"
#include "game/data/Catalogues.h"
#include "game/data/PlayerLoader.h"
#include "game/harness/GameCommands.h"
#include "game/scenes/SceneContent.h"

namespace {

// Up to the tap that strikes the ball, as a first-time player does it: with seed 1 the drive
// flies about 557 yards and takes some 17 s from the hit to the stop.
constexpr const char* kToTheHit =
    "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
    "wait-state Swing\nwait 1.3\ntap\n";

// The whole game, stepped until the ball is in the air, nothing drawn.
struct Drive : GameRun {
    Drive() : GameRun("flight-logic", kToTheHit, false, [](GameRun& r) { return r.InFlight(); }) {}
};

// One frame of a drive in the air: ball, physics, camera, fairway, parallax, shadow, gauges and
// the HUD, nothing drawn. A drive that lands and stops is replaced by a fresh one off the clock.
void BM_FlightFrame(benchmark::State& state) {
    auto drive = std::make_unique<Drive>();
    if (!drive->ok) {
        state.SkipWithError("the drive never left the tee");
        return;
    }
    for (auto _ : state) {
        drive->runtime->Step();
        if (!drive->InFlight()) {
            state.PauseTiming();
            drive.reset();
            drive = std::make_unique<Drive>();
            state.ResumeTiming();
            if (!drive->ok) {
                state.SkipWithError("the drive never left the tee");
                return;
            }
        }
    }
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// A whole drive from the hit to the results against the game time it covers; the ratio is how
// many times faster than real time a headless run plays it.
void BM_WholeDrive(benchmark::State& state) {
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drive = std::make_unique<Drive>();
        state.ResumeTiming();
        if (!drive->ok) {
            state.SkipWithError("the drive never left the tee");
            return;
        }
        const double start = drive->Now();
        const auto began = std::chrono::steady_clock::now();
        while (drive->InFlight())
            drive->runtime->Step();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        simulated += drive->Now() - start;
        state.PauseTiming();
        drive.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_drive"] =
        benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_WholeDrive)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
