#include <benchmark/benchmark.h>

#include "engine/render/Resample.h"

namespace {

// Baking the middle of a big sliced panel: the one-off cost a steady quad pays on the frame
// it becomes steady.
void BM_ResamplePanelMiddle(benchmark::State& state) {
    // Opaque inside, with a soft rim, as panels are.
    Engine::Bitmap src(342, 342);
    for (int y = 0; y < 342; ++y)
        for (int x = 0; x < 342; ++x) {
            std::uint8_t* p = src.At(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            p[3] = x < 46 || y < 46 ? static_cast<std::uint8_t>(x * 5 % 256) : 255;
        }
    for (auto _ : state) {
        Engine::Bitmap out =
            Engine::ResampleRegion(src, {42, 42, 256, 251}, 1048, 509, {255, 244, 220, 255});
        benchmark::DoNotOptimize(out.pixels.data());
    }
    state.counters["px"] = 1048.0 * 509.0;
}
BENCHMARK(BM_ResamplePanelMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
