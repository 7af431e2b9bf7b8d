#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/Paths.h"
#include "engine/video/VideoDecoder.h"

namespace {

// One picture of the house ad decoded into RGBA: what an ad's frame costs on the main thread.
void HouseAdOnePicture(benchmark::State& state) {
    const auto file = Engine::Paths::ContentPath() / "ads" / "house-interstitial.mp4";
    std::string error;
    std::unique_ptr<Engine::VideoDecoder> decoder = Engine::VideoDecoder::Open(file, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::shared_ptr<Engine::Bitmap> frame;
    double at = 0.0;
    for (auto _ : state) {
        if (!decoder->NextFrame(frame, at)) {
            state.PauseTiming();
            decoder = Engine::VideoDecoder::Open(file, error);
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(frame->pixels.data());
    }
}
BENCHMARK(HouseAdOnePicture)->Unit(benchmark::kMicrosecond);

// Opening the ad and checking that its first picture decodes: what makes a placement ready.
void HouseAdReadyCheck(benchmark::State& state) {
    const auto file = Engine::Paths::ContentPath() / "ads" / "house-interstitial.mp4";
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::CanDecodeVideo(file, error));
}
BENCHMARK(HouseAdReadyCheck)->Unit(benchmark::kMillisecond);

}  // namespace
