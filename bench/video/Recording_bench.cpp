#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/demo/DemoScene.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/video/FrameRecorder.h"
#include "engine/video/VideoWriter.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("gorsefield-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::create_directories(dir);
    return dir;
}

// A drawn 1280x720 frame of the demo scene, as the recorder reads it back. With `gpu` it is
// drawn in a window by the OpenGL renderer (needs a display: Xvfb gives Mesa's llvmpipe).
struct DemoFrame {
    Engine::Runtime runtime;
    bool ok = false;
    explicit DemoFrame(bool gpu = false) {
        runtime.GetApplication().targetFrameRate = 30;
        Engine::DisplayConfig config;
        config.width = 1280;
        config.height = 720;
        if (gpu) {
            config.headless = false;
            config.renderer = Engine::RendererChoice::Gpu;
        }
        Engine::Display* display = Engine::CreateDisplay(runtime, config);
        if (!display || (gpu && display->SoftwareRendered())) return;
        Engine::RegisterDemoScene(runtime.GetScenes());
        runtime.GetScenes().LoadScene(Engine::kDemoSceneName);
        runtime.RunFor(1.0);
        ok = true;
    }
    Engine::Renderer& Renderer() { return runtime.GetSubsystem<Engine::Renderer>(); }
};

// What recording adds to a game frame on the game thread at 1280x720: reading the frame back
// and handing a copy of it, with the frame's sound, to the recorder's queue. The encoder's
// catching up is left out of the timing, so every hand-over finds room and is copied.
void RecordingGameThread(benchmark::State& state, bool gpu) {
    DemoFrame demo(gpu);
    if (!demo.ok) {
        state.SkipWithError(gpu ? "no OpenGL window (run under xvfb-run)" : "no display");
        return;
    }
    const fs::path dir = Scratch("game-thread");
    Engine::FrameRecorder::Config config;
    config.video = {1280, 720, 30, true, 5, Engine::VideoWriter::CanEncodeH264(), true};
    Engine::FrameRecorder recorder(dir / "bench.mp4", config);
    const std::vector<float> sound(1470 * 2, 0.1f);
    std::int64_t index = 0;
    Engine::Bitmap frame;
    for (auto _ : state) {
        demo.Renderer().ReadFrameBgra(frame);
        benchmark::DoNotOptimize(recorder.Push(frame, index++, sound));
        state.PauseTiming();
        // A GPU's read waits for the frame's drawing: give it a fresh one each time.
        if (gpu) demo.runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        state.ResumeTiming();
    }
    state.counters["dropped"] = static_cast<double>(recorder.Dropped());
    state.counters["queue_MB"] =
        static_cast<double>(Engine::FrameRecorder::QueueBytes(config, 1280, 720)) /
        (1024.0 * 1024.0);
    recorder.Cancel();
    fs::remove_all(dir);
}
void BM_RecordingGameThread(benchmark::State& state) {
    RecordingGameThread(state, false);
}
BENCHMARK(BM_RecordingGameThread)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same hand-over from a window drawn by the OpenGL renderer.
void BM_RecordingGameThreadGpu(benchmark::State& state) {
    RecordingGameThread(state, true);
}
BENCHMARK(BM_RecordingGameThreadGpu)->Unit(benchmark::kMillisecond)->Iterations(120);

// Reading the frame back alone, in the display's order into reused memory: the part of the
// hand-over the display does.
void BM_RecordingReadFrame(benchmark::State& state) {
    DemoFrame demo;
    if (!demo.ok) {
        state.SkipWithError("no display");
        return;
    }
    Engine::Bitmap frame;
    for (auto _ : state)
        benchmark::DoNotOptimize(demo.Renderer().ReadFrameBgra(frame));
}
BENCHMARK(BM_RecordingReadFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The encoder's work per picture on its one thread: H.264 ultrafast (MPEG-4 part 2 where
// libx264 is missing) of a game frame at 1280x720, colour conversion included.
void BM_RecordingEncodeFrame(benchmark::State& state) {
    DemoFrame demo;
    if (!demo.ok) {
        state.SkipWithError("no display");
        return;
    }
    // A few different frames, as a drive's pictures change.
    std::vector<Engine::Bitmap> frames;
    for (int i = 0; i < 8; ++i) {
        demo.runtime.RunFor(0.1);
        frames.push_back(demo.Renderer().ReadFrame());
    }
    const fs::path dir = Scratch("encode");
    std::string error;
    auto writer = Engine::VideoWriter::Create(
        dir / "bench.mp4", {1280, 720, 30, false, 5, Engine::VideoWriter::CanEncodeH264()}, error);
    if (!writer) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(writer->AddFrame(frames[i++ % frames.size()], error));
    writer->Finish(error);
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordingEncodeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same on the OpenGL renderer, in a window: a frame is drawn and presented off the clock,
// then read back as the recorder does at the start of the next frame, so each read waits for
// that frame's drawing to be finished.
void BM_RecordingReadFrameGpu(benchmark::State& state) {
    DemoFrame demo(true);
    if (!demo.ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run)");
        return;
    }
    Engine::Bitmap frame;
    for (auto _ : state) {
        state.PauseTiming();
        demo.runtime.Step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(demo.Renderer().ReadFrameBgra(frame));
    }
}
BENCHMARK(BM_RecordingReadFrameGpu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame on the OpenGL renderer with the read-back (1) and without (0): what recording
// costs the frame, a stall on the drawing included.
void BM_GpuFrameRecorded(benchmark::State& state) {
    DemoFrame demo(true);
    if (!demo.ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run)");
        return;
    }
    const bool read = state.range(0) != 0;
    Engine::Bitmap frame;
    for (auto _ : state) {
        demo.runtime.Step();
        if (read) benchmark::DoNotOptimize(demo.Renderer().ReadFrameBgra(frame));
    }
}
BENCHMARK(BM_GpuFrameRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
