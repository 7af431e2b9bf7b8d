#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

// Where the last frame's drawing went, in thousands of destination pixels: what the software
// renderer's time follows.
inline void ReportFrameStats(benchmark::State& state, Engine::Runtime& runtime) {
    const Engine::DrawStats& s = runtime.GetSubsystem<Engine::Renderer>().LastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["copied_kpx"] = static_cast<double>(s.copiedPixels) / 1000.0;
    state.counters["scaled_kpx"] = static_cast<double>(s.scaledPixels) / 1000.0;
    state.counters["blended_kpx"] = static_cast<double>(s.blendedPixels) / 1000.0;
    state.counters["tinted_kpx"] = static_cast<double>(s.tintedPixels) / 1000.0;
    state.counters["filled_kpx"] = static_cast<double>(s.filledPixels) / 1000.0;
}

// The median, the 95th percentile and the longest of the frame times, in milliseconds.
inline void ReportMedian(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["max_ms"] = frames.back();
}

// Times every frame the benchmark runs and reports the median and the 95th percentile (what a
// frame budget is judged on) with the drawing counters of the last frame.
inline void RunTimedFrames(benchmark::State& state, Engine::Runtime& runtime) {
    std::vector<double> frames;
    frames.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    ReportMedian(state, frames);
    ReportFrameStats(state, runtime);
}
