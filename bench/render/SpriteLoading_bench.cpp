#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Paths.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgRasterizer.h"

namespace {

// The game's five atlases, loaded as start-up loads them: each drawing read and measured, none
// parsed by librsvg until it is drawn.
const char* const kAtlases[] = {"sprites/ui", "sprites/golfer", "sprites/obstacles",
                                "sprites/clubs", "sprites/course"};

void BM_LoadGameAtlases(benchmark::State& state) {
    for (auto _ : state) {
        Engine::SpriteLibrary library;
        library.SetContentRoot(Engine::Paths::ContentPath());
        std::size_t sprites = 0;
        for (const char* name : kAtlases)
            sprites += library.GetAtlas(name).Count();
        benchmark::DoNotOptimize(sprites);
    }
}
BENCHMARK(BM_LoadGameAtlases)->Unit(benchmark::kMillisecond);

// The same with every drawing parsed by librsvg at load: what measuring them instead saves.
void BM_LoadGameAtlasesParsingEveryDrawing(benchmark::State& state) {
    for (auto _ : state) {
        Engine::SpriteLibrary library;
        library.SetContentRoot(Engine::Paths::ContentPath());
        for (const char* name : kAtlases) {
            const Engine::SpriteAtlas& atlas = library.GetAtlas(name);
            for (const std::string& sprite : atlas.SpriteNames()) {
                const Engine::Sprite drawn = atlas.GetSprite(sprite);
                if (const Engine::SvgDocument* doc = drawn.Source()->Document())
                    benchmark::DoNotOptimize(doc->Parse());
            }
        }
    }
}
BENCHMARK(BM_LoadGameAtlasesParsingEveryDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
