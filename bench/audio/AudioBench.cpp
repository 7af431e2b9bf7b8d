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
// its file (1) or held whole in one buffer (0). The streamed frames include copying a buffer
// of 8192 sample frames, decoded ahead on the stream's worker, about every fifth frame.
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

// The game thread's part of a shipped effect's first play (a 3 s charge line) and the frame
// that mixes it: decoded then and there (0), or decoded ahead on the worker and copied to the
// device beforehand (1), as the game's sound list has it.
void EffectFirstPlay(benchmark::State& state) {
    const auto file = Engine::Paths::ContentPath() / "sounds" / "charge_1.ogg";
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 30;
    auto& source = runtime.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
    runtime.Step();
    auto& device = runtime.GetSubsystem<Engine::AudioSystem>().Device();
    for (auto _ : state) {
        state.PauseTiming();
        const auto clip = Engine::AudioClip::Load(file);
        if (!clip) {
            state.SkipWithError("no charge_1.ogg in the content folder");
            return;
        }
        if (state.range(0) != 0) {
            device.Preload(clip);
            device.FinishPreloads();
        }
        state.ResumeTiming();
        source.SetClip(clip);
        source.Play();
        runtime.Step();
    }
}
BENCHMARK(EffectFirstPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening the loopback device and its context, as every headless run and window does once
// (OpenAL Soft's backends load on the process's first open, not measured here).
void LoopbackOpen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::AudioDevice::Open(Engine::AudioDevice::Kind::Loopback));
}
BENCHMARK(LoopbackOpen)->Unit(benchmark::kMillisecond);

}  // namespace
