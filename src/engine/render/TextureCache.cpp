#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/PixelWords.h"
#include "engine/render/RasterWorkers.h"

namespace Engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [key, strip] : strips_) {
        if (strip.texture) SDL_DestroyTexture(strip.texture);
    }
    for (auto& [key, e] : steady_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    for (auto& [key, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Bitmap>& bitmap) {
    if (!bitmap || bitmap->Empty()) return nullptr;
    auto [it, inserted] = entries_.try_emplace(std::weak_ptr<const Bitmap>(bitmap));
    it->second.lastUse = frame_;
    if (!inserted) return it->second.texture;
    // Its pixels went to a texture that is gone since: the owner makes the raster again.
    if (!HasPixels(*bitmap)) {
        entries_.erase(it);
        return nullptr;
    }
    it->second.texture = MakeTexture(*bitmap);
    if (it->second.texture) {
        it->second.bytes = static_cast<std::size_t>(bitmap->width) * bitmap->height * 4;
        textureBytes_ += it->second.bytes;
    }
    return it->second.texture;
}

bool TextureCache::HasPixels(const Bitmap& bitmap) {
    return bitmap.pixels.size() ==
           static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4;
}

bool TextureCache::ReadInPlace(const std::shared_ptr<const Bitmap>& bitmap,
                               const std::function<void(const SourcePixels&, bool)>& read) {
    const auto it = entries_.find(std::weak_ptr<const Bitmap>(bitmap));
    if (it == entries_.end() || !it->second.texture) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(it->second.texture, nullptr, &pixels, &pitch) != 0) return false;
    read({static_cast<const std::uint32_t*>(pixels), bitmap->width, bitmap->height, pitch / 4},
         IsOpaque(it->second.texture));
    SDL_UnlockTexture(it->second.texture);
    return true;
}

SDL_Texture* TextureCache::MakeTexture(const Bitmap& bitmap) {
    const std::size_t count =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    const AlphaKind kind = ScanAlpha(bitmap.pixels.data(), count);
    const bool opaque = kind.opaque, clear = kind.clear;
    // The frame's own layout: opaque pictures without alpha copy straight, and the rest
    // blend on SDL's fast path. Both are native to every SDL renderer.
    const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    // On the software renderer a streaming texture can be read back in place, so a raster
    // whose pixels it holds needs no copy of its own.
    SDL_Texture* t = SDL_CreateTexture(
        renderer_, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        bitmap.width, bitmap.height);
    if (!t) {
        Log::Warning("RENDERER - cannot make a " + std::to_string(bitmap.width) + "x" +
                     std::to_string(bitmap.height) + " texture: " + SDL_GetError());
        return nullptr;
    }
    // Converted a row at a time, straight into the texture where it can be locked: a whole
    // picture's worth of words would double the peak of every upload.
    const auto convert = [&bitmap](int y, Uint32* out) {
        RgbaToArgbWords(bitmap.At(0, y), out, static_cast<std::size_t>(bitmap.width));
    };
    void* locked = nullptr;
    int pitch = 0;
    if (software_ && SDL_LockTexture(t, nullptr, &locked, &pitch) == 0) {
        for (int y = 0; y < bitmap.height; ++y)
            convert(y, reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(locked) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch));
        SDL_UnlockTexture(t);
    } else {
        std::vector<Uint32> row(static_cast<std::size_t>(bitmap.width));
        for (int y = 0; y < bitmap.height; ++y) {
            convert(y, row.data());
            const SDL_Rect line{0, y, bitmap.width, 1};
            SDL_UpdateTexture(t, &line, row.data(), bitmap.width * 4);
        }
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (opaque) opaque_.insert(t);
    if (clear) clear_.insert(t);
    return t;
}

SDL_Texture* TextureCache::Steady(const std::shared_ptr<const Bitmap>& bitmap, PixelRect src,
                                  int width, int height, std::array<std::uint8_t, 4> modulate,
                                  int flip, std::uint64_t frame) {
    if (!bitmap || bitmap->Empty() || width <= 0 || height <= 0) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels > kMaxBakedPixels / 2) return nullptr;
    steadyFrame_ = std::max(steadyFrame_, frame);
    auto [it, inserted] =
        steady_.try_emplace(SteadyKey{bitmap.get(), src, width, height, modulate, flip});
    SteadyEntry& e = it->second;
    // Same address, another bitmap: start over.
    if (!inserted && e.source.lock() != bitmap) {
        DropBake(e);
        e = {};
    }
    if (e.source.expired()) e.source = bitmap;
    if (e.lastFrame != frame) {
        e.frames = e.lastFrame + 1 == frame ? e.frames + 1 : 1;
        e.lastFrame = frame;
    }
    if (frame != bakeFrame_) {
        bakeFrame_ = frame;
        bakedThisFrame_ = 0;
    }
    // A few bakes a frame, so a screen settling costs no long frame; the rest wait a frame.
    // The bake that would pass the budget waits too (a frame had baked two large quads, 670k
    // pixels, on top of its rasters); one larger than the whole budget goes alone.
    const bool room = bakedThisFrame_ == 0 || bakedThisFrame_ + pixels <= kBakedPixelsPerFrame;
    if (!e.texture && !e.failed && e.frames >= kFramesForSteady && room) {
        // Over budget, bakes not drawn in the last frames make room first.
        if (bakedPixels_ + pixels > kMaxBakedPixels) ForgetSteady(frame - 1, frame - 1);
        if (bakedPixels_ + pixels > kMaxBakedPixels) return nullptr;
        // Only the texture is kept: the baked pixels live there.
        // A raster that gave its pixels to its texture is read from there, in place.
        const bool flipX = (flip & 1) != 0, flipY = (flip & 2) != 0;
        // Resampled on the raster thread while the frame waits (SDL is only called here).
        Bitmap baked;
        const auto run = [this](std::function<void()> job) {
            if (workers_) {
                workers_->RunAll({std::move(job)});
            } else {
                job();
            }
        };
        if (HasPixels(*bitmap)) {
            run([&] {
                baked = ResampleRegion(*bitmap, src, width, height, modulate, flipX, flipY);
            });
        } else if (!ReadInPlace(bitmap, [&](const SourcePixels& pixels, bool opaque) {
                       run([&] {
                           baked = ResampleRegion(pixels, opaque, src, width, height, modulate,
                                                  flipX, flipY);
                       });
                   })) {
            return nullptr;
        }
        if (baked.Empty()) return nullptr;
        e.texture = MakeTexture(baked);
        e.failed = e.texture == nullptr;
        if (e.texture) {
            e.pixels = pixels;
            bakedPixels_ += pixels;
        }
        bakedThisFrame_ += pixels;
    }
    return e.texture;
}

void TextureCache::DropBake(SteadyEntry& e) {
    if (!e.texture) return;
    DestroyTexture(e.texture);
    e.texture = nullptr;
    bakedPixels_ -= e.pixels;
    e.pixels = 0;
}

void TextureCache::DestroyTexture(SDL_Texture* t) {
    opaque_.erase(t);
    clear_.erase(t);
    SDL_DestroyTexture(t);
}

void TextureCache::ForgetSteady(std::uint64_t olderThan, std::uint64_t bakedOlderThan) {
    for (auto it = steady_.begin(); it != steady_.end();) {
        const SteadyEntry& e = it->second;
        if (e.lastFrame < (e.texture ? bakedOlderThan : olderThan) || e.source.expired()) {
            DropBake(it->second);
            it = steady_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::Strip(std::array<std::uint8_t, 3> rgb, int width) {
    if (width <= 0) return nullptr;
    auto [it, inserted] = strips_.try_emplace({rgb[0], rgb[1], rgb[2], width});
    it->second.lastUse = frame_;
    if (!inserted) return it->second.texture;
    // No alpha channel: only then does SDL take its fast constant-alpha blit.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                       width, kStripHeight);
    if (!t) return nullptr;
    const Uint32 px = (Uint32{rgb[0]} << 16) | (Uint32{rgb[1]} << 8) | Uint32{rgb[2]};
    // A row at a time: a whole strip's worth of words would be mapped afresh for each colour.
    const std::vector<Uint32> row(static_cast<std::size_t>(width), px);
    for (int y = 0; y < kStripHeight; ++y) {
        const SDL_Rect line{0, y, width, 1};
        SDL_UpdateTexture(t, &line, row.data(), width * 4);
    }
    it->second.texture = t;
    return t;
}

void TextureCache::TrimStrips() {
    // Only strips not drawn in the frame just swept go: a screen fading ten colours at once
    // (the menu under the how-to) had remade six strips a frame with a fixed count.
    while (strips_.size() > kMaxStrips) {
        auto oldest = strips_.end();
        for (auto s = strips_.begin(); s != strips_.end(); ++s) {
            if (frame_ - s->second.lastUse > 1 &&
                (oldest == strips_.end() || s->second.lastUse < oldest->second.lastUse))
                oldest = s;
        }
        if (oldest == strips_.end()) return;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        strips_.erase(oldest);
    }
}

bool TextureCache::DrawStraight(SDL_Texture* texture, BlitJob job) {
    SDL_Surface* frame = frameSurface_;
    if (!frame || !texture || SDL_GetRenderTarget(renderer_) != nullptr ||
        frame->format->BytesPerPixel != 4 || frame->format->Rmask != 0x00ff0000u ||
        frame->format->Gmask != 0x0000ff00u || frame->format->Bmask != 0x000000ffu)
        return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0 ||
        SDL_GetTextureScaleMode(texture, &scale) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    // SDL cuts the source rectangle to the texture and keeps the destination.
    const SDL_Rect whole{0, 0, w, h};
    const SDL_Rect asked{job.src.x, job.src.y, job.src.width, job.src.height};
    SDL_Rect src{};
    if (!SDL_IntersectRect(&asked, &whole, &src)) return true;
    job.src = {src.x, src.y, src.w, src.h};
    job.sourceAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    job.linear = scale != SDL_ScaleModeNearest;
    void* pixels = nullptr;
    int pitch = 0;
    // Locking flushes what SDL queued with this texture; the rest goes too, so the frame
    // holds everything drawn before this copy.
    if (SDL_RenderFlush(renderer_) != 0 || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const bool lockFrame = SDL_MUSTLOCK(frame);
    if (lockFrame && SDL_LockSurface(frame) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    blitter_.Blit(
        {static_cast<const std::uint32_t*>(pixels), w, h, pitch / 4},
        {static_cast<std::uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4}, job);
    if (lockFrame) SDL_UnlockSurface(frame);
    SDL_UnlockTexture(texture);
    return true;
}

void TextureCache::Sweep() {
    ++frame_;
    // Quads not drawn in the last frames are not steady any more; bakes stay a while longer,
    // for a screen shown again.
    ForgetSteady(steadyFrame_ > 2 ? steadyFrame_ - 2 : 0,
                 steadyFrame_ > kUnusedFramesKept ? steadyFrame_ - kUnusedFramesKept : 0);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.expired() || frame_ - it->second.lastUse > kUnusedFramesKept) {
            if (it->second.texture) DestroyTexture(it->second.texture);
            textureBytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    TrimStrips();
    if (TextureBytes() > budgetBytes_) EvictOverBudget();
}

void TextureCache::EvictOverBudget() {
    struct Candidate {
        std::uint64_t idle;
        std::size_t bytes;
        decltype(entries_)::iterator texture;
        decltype(steady_)::iterator bake;
    };
    std::vector<Candidate> candidates;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // Not drawn in the last so many frames (drawn in the one just swept is 1).
        if (it->second.texture && frame_ - it->second.lastUse > kIdleFramesBeforeEviction)
            candidates.push_back(
                {frame_ - it->second.lastUse, it->second.bytes, it, steady_.end()});
    }
    // Bakes count the renderer's frames, one a sweep as well.
    for (auto it = steady_.begin(); it != steady_.end(); ++it) {
        if (it->second.texture && steadyFrame_ - it->second.lastFrame >= kIdleFramesBeforeEviction)
            candidates.push_back(
                {steadyFrame_ - it->second.lastFrame, it->second.pixels * 4, entries_.end(), it});
    }
    // Longest idle first, the larger of two as long idle.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         return a.idle != b.idle ? a.idle > b.idle : a.bytes > b.bytes;
                     });
    for (const Candidate& c : candidates) {
        if (TextureBytes() <= budgetBytes_) break;
        if (c.bake != steady_.end()) {
            DropBake(c.bake->second);
            steady_.erase(c.bake);
        } else {
            DestroyTexture(c.texture->second.texture);
            textureBytes_ -= c.texture->second.bytes;
            entries_.erase(c.texture);
        }
    }
}

}  // namespace Engine
