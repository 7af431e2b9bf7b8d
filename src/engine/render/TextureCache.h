#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/render/Bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// GPU (or software) textures made from bitmaps, keyed by the bitmap's identity. Owned by the
// display, so every texture goes before the SDL renderer that made it.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Null only when SDL cannot make the texture (logged once per bitmap).
    SDL_Texture* Get(const std::shared_ptr<const Bitmap>& bitmap);
    // Every pixel of the texture's bitmap is fully opaque.
    bool IsOpaque(SDL_Texture* texture) const { return opaque_.contains(texture); }
    // Frees textures whose bitmap is gone or that went unused for a while.
    void Sweep();
    std::size_t Size() const { return entries_.size(); }

    static constexpr std::uint64_t kUnusedFramesKept = 240;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::weak_ptr<const Bitmap>, Entry, std::owner_less<std::weak_ptr<const Bitmap>>>
        entries_;
    std::set<SDL_Texture*> opaque_;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
