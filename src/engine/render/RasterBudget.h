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

    explicit RasterBudget(std::size_t pixels = kPixelsPerFrame) : whole_(pixels), left_(pixels) {}

    // True when `pixels` may be rasterised now, and counts them; the first raster of a frame
    // always is (one larger than the whole budget is drawn in bands instead).
    bool Take(std::size_t pixels) {
        if (spent_ && pixels > left_) return false;
        Spend(pixels);
        return true;
    }
    // A raster that cannot wait (nothing else to draw the sprite with).
    void Spend(std::size_t pixels) {
        spent_ = true;
        spentPixels_ += pixels;
        left_ = pixels > left_ ? 0 : left_ - pixels;
    }
    std::size_t Left() const { return left_; }
    // The frame's whole budget: a raster larger than this is drawn in bands over frames.
    std::size_t Whole() const { return whole_; }
    // Everything rasterised this frame, past the budget too.
    std::size_t Spent() const { return spentPixels_; }

private:
    std::size_t whole_;
    std::size_t left_;
    bool spent_ = false;
    std::size_t spentPixels_ = 0;
};

}  // namespace Engine
