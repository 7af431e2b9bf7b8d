#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/demo/DemoScene.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "render/FrameStats.h"

namespace {

// One frame of the demo scene at 1280x720 on the software renderer: the whole Step (input,
// UI, animation, particles, drawing), after a second of warm-up so rasters and text exist.
// Reports the median frame time, which is what the frame budget is judged on.
void BM_DemoSceneFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 60;
    Engine::DisplayConfig config;
    config.width = 1280;
    config.height = 720;
    if (!Engine::CreateDisplay(runtime, config)) {
        state.SkipWithError("no display");
        return;
    }
    Engine::RegisterDemoScene(runtime.GetScenes());
    runtime.GetScenes().LoadScene(Engine::kDemoSceneName);
    runtime.RunFor(1.0);

    RunTimedFrames(state, runtime);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The drawing alone, to tell rendering cost from the rest of the frame.
void BM_DemoSceneRenderOnly(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 60;
    if (!Engine::CreateDisplay(runtime, Engine::DisplayConfig{})) {
        state.SkipWithError("no display");
        return;
    }
    Engine::RegisterDemoScene(runtime.GetScenes());
    runtime.GetScenes().LoadScene(Engine::kDemoSceneName);
    runtime.RunFor(1.0);
    Engine::Renderer& renderer = runtime.GetSubsystem<Engine::Renderer>();
    for (auto _ : state)
        renderer.RenderFrame();
}
BENCHMARK(BM_DemoSceneRenderOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
