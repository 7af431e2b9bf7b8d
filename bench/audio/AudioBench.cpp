#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"

namespace {

// One 1/30 s frame with 16 looping sounds mixed on the loopback device (the headless game's
// audio cost per frame).
void SixteenSoundsOneFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 30;
    std::vector<std::int16_t> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.0627));
    const auto clip = Engine::AudioClip::FromSamples("tone", 44100, 1, tone);
    for (int i = 0; i < 16; ++i) {
        auto& source = runtime.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPitch(0.9f + 0.01f * static_cast<float>(i));
        source.Play();
    }
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
    benchmark::DoNotOptimize(runtime.GetSubsystem<Engine::AudioSystem>().LastMix().data());
}
BENCHMARK(SixteenSoundsOneFrame)->Unit(benchmark::kMicrosecond);

// The shipped menu music on the loopback device, frame after frame of 1/30 s: streamed from
// its file (1) or held whole in one buffer (0). The streamed frames include decoding a buffer
// of 8192 sample frames about every fifth frame.
void MusicOneFrame(benchmark::State& state) {
    const auto music =
        Engine::AudioClip::Load(Engine::Paths::ContentPath() / "sounds" / "music_main_menu.ogg");
    if (!music) {
        state.SkipWithError("no music file in the content folder");
        return;
    }
    const auto clip = state.range(0) != 0
                          ? music
                          : Engine::AudioClip::FromSamples("whole", music->SampleRate(),
                                                           music->Channels(), music->Samples());
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 30;
    auto& source = runtime.CreateObject("Music").AddComponent<Engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
    benchmark::DoNotOptimize(runtime.GetSubsystem<Engine::AudioSystem>().LastMix().data());
}
BENCHMARK(MusicOneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
