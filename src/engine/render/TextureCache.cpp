#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace Engine {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap) {
    if (!bitmap || bitmap->Empty()) return nullptr;
    auto [it, inserted] = entries_.try_emplace(std::weak_ptr<const Bitmap>(bitmap));
    it->second.lastUse = frame_;
    if (!inserted) return it->second.texture;

    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       bitmap->width, bitmap->height);
    if (!t) {
        Log::Warning("RENDERER - cannot make a " + std::to_string(bitmap->width) + "x" +
                     std::to_string(bitmap->height) + " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, bitmap->pixels.data(), bitmap->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    it->second.texture = t;
    bool opaque = true;
    for (std::size_t i = 3; i < bitmap->pixels.size() && opaque; i += 4)
        opaque = bitmap->pixels[i] == 255;
    if (opaque) opaque_.insert(t);
    return t;
}

void TextureCache::Sweep() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.expired() || frame_ - it->second.lastUse > kUnusedFramesKept) {
            if (it->second.texture) {
                opaque_.erase(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
