#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/render/Bitmap.h"
#include "engine/render/Resample.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class RasterWorkers;

// GPU (or software) textures made from bitmaps, keyed by the bitmap's identity. Owned by the
// display, so every texture goes before the SDL renderer that made it.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Null when SDL cannot make the texture (logged once per bitmap), and for a bitmap without
    // its pixels (they went to a texture of this cache that is gone).
    SDL_Texture* Get(const std::shared_ptr<const Bitmap>& bitmap);
    static bool HasPixels(const Bitmap& bitmap);
    // Every pixel of the texture's bitmap is fully opaque.
    bool IsOpaque(SDL_Texture* texture) const { return opaque_.contains(texture); }
    // Every pixel is fully transparent: drawing it changes nothing.
    bool IsClear(SDL_Texture* texture) const { return clear_.contains(texture); }
    // Frees textures whose bitmap is gone or that went unused for a while; over the byte
    // budget, the least recently drawn of those idle for a moment go first.
    void Sweep();
    std::size_t Size() const { return entries_.size(); }
    // Bytes held by textures of bitmaps and by bakes (strips are a few rows and not counted).
    std::size_t TextureBytes() const { return textureBytes_ + bakedPixels_ * 4; }
    void SetBudgetBytes(std::size_t bytes) { budgetBytes_ = bytes; }

    // A quad drawn the same way in enough frames running (`frame` counts the renderer's
    // frames): `src` of `bitmap` at exactly `width` x `height`, mirrored and with the
    // modulation (R, G, B, A) baked in, to blit pixel for pixel without modulation. Null while
    // the quad is not steady yet, or when the bake would pass the pixel budget.
    SDL_Texture* Steady(const std::shared_ptr<const Bitmap>& bitmap, PixelRect src, int width,
                        int height, std::array<std::uint8_t, 4> modulate, int flip,
                        std::uint64_t frame);
    std::size_t BakedPixels() const { return bakedPixels_; }
    // The thread bakes are resampled on while the frame waits (the sprites' raster thread);
    // without one, here. Not owned.
    void SetWorkers(RasterWorkers* workers) { workers_ = workers; }
    // Pixels baked in the renderer's frame `frame`.
    std::size_t BakedIn(std::uint64_t frame) const {
        return frame == bakeFrame_ ? bakedThisFrame_ : 0;
    }
    // A flat opaque strip of one colour, `width` wide, for blended fills on the software
    // renderer: its constant-alpha blit is several times faster than its blended fill.
    SDL_Texture* Strip(std::array<std::uint8_t, 3> rgb, int width);
    // Short, so a new colour costs little: a fade of ten colours makes them all in one frame.
    static constexpr int kStripHeight = 16;
    bool Software() const { return software_; }

    // The surface the software renderer draws the frame into, when it has one of its own (an
    // off-screen display): copies SDL would make in two passes are then drawn straight into
    // it. Not owned.
    void SetFrameSurface(SDL_Surface* surface) { frameSurface_ = surface; }
    // Draws `job` of the texture straight into the frame surface, after whatever SDL still
    // has queued, as SDL's copy would (the source rectangle cut to the texture, the texture's
    // scale mode; `job.sourceAlpha` comes from its format). False when it cannot (no frame
    // surface, another render target, a texture it cannot read): then SDL has to draw it.
    bool DrawStraight(SDL_Texture* texture, BlitJob job);

    static constexpr std::uint64_t kUnusedFramesKept = 240;
    // Textures in use are never evicted, so a flight's sky, parallax, ground and HUD (about
    // 18 MB at 1280x720) may pass it; what other screens left behind goes, to be made again
    // from its source when next drawn.
    static constexpr std::size_t kBudgetBytes = 16u << 20;
    // Never evicted while drawn in the last frames, so a busy screen over budget cannot thrash.
    static constexpr std::uint64_t kIdleFramesBeforeEviction = 15;
    static constexpr int kFramesForSteady = 3;
    static constexpr std::size_t kMaxBakedPixels = 6u << 20;
    static constexpr std::size_t kBakedPixelsPerFrame = 512u << 10;
    // Kept past one frame; more stay while a frame draws them all.
    static constexpr std::size_t kMaxStrips = 8;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    struct SteadyKey {
        const Bitmap* bitmap;
        PixelRect src;
        int width, height;
        std::array<std::uint8_t, 4> modulate;
        int flip;
        auto Tie() const {
            return std::tie(bitmap, src.x, src.y, src.width, src.height, width, height, modulate,
                            flip);
        }
        bool operator<(const SteadyKey& o) const { return Tie() < o.Tie(); }
    };
    struct SteadyEntry {
        std::weak_ptr<const Bitmap> source;
        int frames = 0;
        std::uint64_t lastFrame = 0;
        SDL_Texture* texture = nullptr;  // owned
        std::size_t pixels = 0;
        bool failed = false;
    };
    struct StripEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    // Past kMaxStrips, the least recently drawn of those not drawn in the last frame go.
    void TrimStrips();
    void ForgetSteady(std::uint64_t olderThan, std::uint64_t bakedOlderThan);
    // Hands `read` the bitmap's texture's pixels where they lie (software renderer) and whether
    // they are opaque; false when it has none to read.
    bool ReadInPlace(const std::shared_ptr<const Bitmap>& bitmap,
                     const std::function<void(const SourcePixels&, bool)>& read);
    void DropBake(SteadyEntry& e);
    // Null (logged) when SDL cannot make it; notes whether it is opaque or clear.
    SDL_Texture* MakeTexture(const Bitmap& bitmap);
    void DestroyTexture(SDL_Texture* texture);
    // Least recently drawn first, among textures and bakes idle for a moment.
    void EvictOverBudget();

    SDL_Renderer* renderer_;
    RasterWorkers* workers_ = nullptr;
    bool software_ = false;
    SDL_Surface* frameSurface_ = nullptr;
    SoftwareBlitter blitter_;
    std::map<SteadyKey, SteadyEntry> steady_;
    std::size_t bakedPixels_ = 0;
    std::uint64_t steadyFrame_ = 0;
    std::uint64_t bakeFrame_ = 0;
    std::size_t bakedThisFrame_ = 0;
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, int>, StripEntry> strips_;
    std::map<std::weak_ptr<const Bitmap>, Entry, std::owner_less<std::weak_ptr<const Bitmap>>>
        entries_;
    std::set<SDL_Texture*> opaque_;
    std::set<SDL_Texture*> clear_;
    std::uint64_t frame_ = 0;
    std::size_t textureBytes_ = 0;
    std::size_t budgetBytes_ = kBudgetBytes;
};

}  // namespace Engine
