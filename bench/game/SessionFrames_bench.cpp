#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameRun.h"
#include "render/FrameStats.h"

namespace {

// bench/headless-run's session: the menu, the shop, five drives and their results.
std::string SessionScript() {
    std::string s =
        "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\n"
        "press ShopButton\nwait 2\nkey Escape\nwait 1\npress PlayButton\n";
    for (int drive = 1; drive <= 5; ++drive) {
        s += "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 2\n";
        if (drive < 5) s += "press ReplayButton\n";
    }
    return s;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every frame of a whole drawn session, start-up included, in thread CPU time: the longest
// frame is what a frame budget is judged on. With GORSEFIELD_FRAME_TIMES set, each frame's
// number, game time, milliseconds, pixels rasterised, pixels baked, pixels scaled, draw calls,
// pixels copied, blended, tinted and filled go to that file, to find the long ones.
void BM_SessionFramesDrawn(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run("session", SessionScript(), true, [](GameRun&) { return true; });
        if (!run.ok) {
            state.SkipWithError("the game never started");
            return;
        }
        std::vector<double> frames;
        std::vector<double> times;
        std::vector<Engine::DrawStats> stats;
        for (int frame = 0; frame < 60 * 60 * 5 && !run.ScriptDone(); ++frame) {
            const double start = ThreadCpuMs();
            run.runtime->Step();
            frames.push_back(ThreadCpuMs() - start);
            times.push_back(run.Now());
            stats.push_back(run.runtime->GetSubsystem<Engine::Renderer>().LastFrameStats());
        }
        if (const char* file = std::getenv("GORSEFIELD_FRAME_TIMES")) {
            std::ofstream out(file);
            for (std::size_t i = 0; i < frames.size(); ++i)
                out << i << ' ' << times[i] << ' ' << frames[i] << ' ' << stats[i].rasterisedPixels
                    << ' ' << stats[i].bakedPixels << ' ' << stats[i].scaledPixels << ' '
                    << stats[i].drawCalls << ' ' << stats[i].copiedPixels << ' '
                    << stats[i].blendedPixels << ' ' << stats[i].tintedPixels << ' '
                    << stats[i].filledPixels << '\n';
        }
        int over = 0;
        for (const double ms : frames)
            over += ms > 16.0 ? 1 : 0;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["over_16ms"] = over;
        ReportMedian(state, frames);
    }
}
BENCHMARK(BM_SessionFramesDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
