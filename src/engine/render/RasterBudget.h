#pragma once

#include <cstddef>

namespace Engine {

// How many pixels of vector art one frame may still rasterise. A change of zoom asks for
// every world sprite again at once; with a budget the rasters are spread over the next
// frames, each sprite drawn from a raster it already has meanwhile. Counted in pixels, not
// time, so a run draws the same frames on any machine.
class RasterBudget {
public:
    // About 4 ms of librsvg on the software path's machines.
    static constexpr std::size_t kPixelsPerFrame = 400u << 10;

    explicit RasterBudget(std::size_t pixels = kPixelsPerFrame) : left_(pixels) {}

    // True when `pixels` may be rasterised now, and counts them. The first raster of a frame
    // is always allowed, however large, so a big sprite is never put off for good.
    bool Take(std::size_t pixels) {
        if (spent_ && pixels > left_) return false;
        Spend(pixels);
        return true;
    }
    // A raster that cannot wait (nothing else to draw the sprite with).
    void Spend(std::size_t pixels) {
        spent_ = true;
        left_ = pixels > left_ ? 0 : left_ - pixels;
    }
    std::size_t Left() const { return left_; }

private:
    std::size_t left_;
    bool spent_ = false;
};

}  // namespace Engine
