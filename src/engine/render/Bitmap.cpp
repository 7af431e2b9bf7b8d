/*
 * Makes the pictures the renderer needs without files and moves others between disk and memory.
 * The built-in pictures are drawn pixel by pixel into a fresh Bitmap and handed out as shared
 * read-only pointers. Loading reads a bounded file into memory, lets SDL_image decode it, converts
 * to RGBA bytes and copies the rows out; saving wraps the pixels in an SDL surface and writes a
 * PNG through a temporary name. Failures come back through the `error` string, not as exceptions
 * of this code's own.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/BoundedFile.h"

namespace Engine {
namespace {

// A screen-sized PNG is a few megabytes; a picture file far past that is not one of ours.
constexpr std::size_t kMaxImageBytes = std::size_t{32} << 20;

// Rounds before clamping, so out-of-range colours saturate instead of wrapping: 1.2 becomes 306,
// then 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v * 255.0f), 0.0f, 255.0f));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

void Bitmap::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        std::memcpy(&pixels[i], px, 4);
}

std::shared_ptr<const Bitmap> PlaceholderBitmap() {
    auto bmp = std::make_shared<Bitmap>(32, 32);
    bmp->Fill(Color::Magenta());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The border is two pixels wide on each side; the cross arms are three wide, since x -
            // y may be -1, 0 or 1. Alpha stays as Fill left it.
            const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            const bool cross = std::abs(x - y) < 2 || std::abs(31 - x - y) < 2;
            if (edge || cross) {
                std::uint8_t* p = bmp->At(x, y);
                p[0] = 40, p[1] = 0, p[2] = 40;
            }
        }
    }
    return bmp;
}

std::shared_ptr<const Bitmap> SoftDiscBitmap(int size) {
    size = std::max(size, 2);
    auto bmp = std::make_shared<Bitmap>(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, scaled so the rim lies at distance 1.
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // Solid out to 0.6 of the radius, then a linear fade to zero at the rim. With size 2
            // each centre is 0.707 away, giving alpha 0.732, stored as 187.
            const float alpha = std::clamp((1.0f - dist) * 2.5f, 0.0f, 1.0f);
            std::uint8_t* p = bmp->At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = ToByte(alpha);
        }
    }
    return bmp;
}

std::shared_ptr<const Bitmap> WhiteBitmap() {
    auto bmp = std::make_shared<Bitmap>(1, 1);
    bmp->Fill(Color::White());
    return bmp;
}

Bitmap LoadImageFile(const std::filesystem::path& file, std::string& error) {
    // Bounded like every file we read, then decoded from memory.
    std::string bytes;
    if (const auto read = BoundedFile::Read(file, bytes, kMaxImageBytes); !read) {
        error = "cannot read image " + read.error;
        return {};
    }
    // The size cap keeps the length within an int. The final 1 makes SDL_image close the memory
    // stream; `bytes` must outlive the decoding.
    SurfacePtr loaded(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!loaded) {
        error = "cannot read image " + file.string() + ": " + IMG_GetError();
        return {};
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = "cannot convert image " + file.string() + ": " + SDL_GetError();
        return {};
    }
    Bitmap out(rgba->w, rgba->h);
    // Copied row by row because an SDL surface may pad its rows, while Bitmap rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    return out;
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string& error) {
    if (bitmap.Empty()) {
        error = "nothing to save to " + file.string();
        return false;
    }
    // The surface borrows the bitmap's pixels and doesn't free them; the const_cast is there
    // because SDL takes a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
        bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot wrap pixels: ") + SDL_GetError();
        return false;
    }
    std::error_code ec;
    // A failure here isn't reported by itself; the write below then fails and sets the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path partial = file;
    partial += ".partial";
    if (IMG_SavePNG(surface.get(), partial.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
