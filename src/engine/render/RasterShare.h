#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/RasterWorkers.h"
#include "engine/render/SvgRasterizer.h"

namespace Engine {

class SpriteSource;

// What a library's vector sources share: the thread that draws their rasters, and the one
// large raster on its way over frames. A raster on its way holds its whole bitmap, so only one
// grows at a time: a zoom that asks for every layer of the course again makes them one after
// another instead of holding all their bitmaps half drawn.
struct RasterShare {
    explicit RasterShare(int threads = RasterWorkers::kThreads) : workers(threads) {}

    RasterWorkers workers;
    const SpriteSource* bandsOwner = nullptr;
    std::unique_ptr<SvgBands> bands;  // before `workers` goes, as it draws with them
    std::uint64_t bandsFrame = 0;     // the renderer's frame it last grew in
};

}  // namespace Engine
