#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Engine {

class RasterWorkers;
struct RasterShare;

// Loads and caches the game's images by content path: SVG documents (rasterised later at the
// density they are drawn at), PNGs, and atlases by name. A missing or broken file logs one
// line naming it and yields the magenta placeholder, so the game keeps running.
class SpriteLibrary final : public Subsystem {
public:
    // `path` relative to the content folder (or absolute); ".svg" is a vector source, other
    // extensions go through SDL_image.
    std::shared_ptr<const SpriteSource> LoadSource(const std::filesystem::path& path);
    Sprite LoadSprite(const std::filesystem::path& path, float pixelsPerUnit = 100.0f,
                      Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    // "ui" reads "<content>/ui.atlas.json"; cached after the first call.
    const SpriteAtlas& GetAtlas(const std::string& name);

    Sprite Placeholder(float pixelsPerUnit = 100.0f);
    // A soft white disc one world unit across, for particles without a sprite.
    Sprite ParticleDisc();
    std::filesystem::path ContentRoot() const;
    void SetContentRoot(std::filesystem::path root) { root_ = std::move(root); }
    std::size_t FailureCount() const { return failures_.size(); }
    // The thread its vector art is rasterised on, for other rasters of the frame (text).
    RasterWorkers& Workers();

private:
    std::filesystem::path Resolve(const std::filesystem::path& path) const;
    const std::shared_ptr<RasterShare>& Share();
    std::map<std::string, std::shared_ptr<const SpriteSource>> sources_;
    std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases_;
    std::vector<std::string> failures_;
    std::shared_ptr<const SpriteSource> placeholder_;
    Sprite disc_;
    std::filesystem::path root_;
    // Shared by its vector sources, which may outlive the library.
    std::shared_ptr<RasterShare> share_;
};

}  // namespace Engine
