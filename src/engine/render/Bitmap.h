#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

// Straight-alpha RGBA pixels, rows top to bottom, four bytes a pixel (R, G, B, A).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    Color ColorAt(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    void Fill(Color c);
};

// What a missing or broken image draws instead: a magenta box with a dark cross.
std::shared_ptr<const Bitmap> PlaceholderBitmap();
// A soft white disc, the default particle.
std::shared_ptr<const Bitmap> SoftDiscBitmap(int size);
// A single white pixel for untextured rectangles.
std::shared_ptr<const Bitmap> WhiteBitmap();

// PNG and the other formats SDL_image reads; empty with `error` set on failure.
Bitmap LoadImageFile(const std::filesystem::path& file, std::string& error);
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string& error);

}  // namespace Engine
