#pragma once

#include <benchmark/benchmark.h>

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
