#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextRenderer.h"

namespace {

// A how-to page's paragraph at the size the menu sets it, wrapped at a panel's width.
void BM_WrapParagraph(benchmark::State& state) {
    Engine::Runtime rt;
    _TTF_Font* font = rt.GetSubsystem<Engine::FontLibrary>().Get("DejaVu Sans", false, 24);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    std::string text;
    for (int i = 0; i < 6; ++i)
        text +=
            "Hold the button to draw the club back, let go at the top, and the ball flies "
            "where the swing sends it: into the wind, over the gorse, or short. ";
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::WrapText(font, text, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WrapParagraph)->Arg(400)->Arg(900)->Unit(benchmark::kMicrosecond);

// Twenty sizes in turn, more than stay open: each miss opens (or resizes) a face.
void BM_FontSizesPastTheLimit(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::FontLibrary& fonts = rt.GetSubsystem<Engine::FontLibrary>();
    int size = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fonts.Get("DejaVu Sans", false, 16 + size));
        size = (size + 1) % 20;
    }
}
BENCHMARK(BM_FontSizesPastTheLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
