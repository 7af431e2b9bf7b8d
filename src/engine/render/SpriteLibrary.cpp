/*
 * Finds images and atlases under the content folder and keeps each result for later calls.
 * LoadSprite and the atlases both go through LoadSource, so sprites of the same file share one
 * source. Failures are cached like successes: a broken image stays the placeholder and a broken
 * atlas stays empty, each logged and counted once rather than retried.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/RasterShare.h"
#include "engine/render/SvgRasterizer.h"

namespace Engine {

std::filesystem::path SpriteLibrary::ContentRoot() const {
    return root_.empty() ? Paths::ContentPath() : root_;
}

std::filesystem::path SpriteLibrary::Resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : ContentRoot() / path;
}

std::shared_ptr<const SpriteSource> SpriteLibrary::LoadSource(const std::filesystem::path& path) {
    // The key is the full normalised path, so "a/../b.png" and "b.png" share an entry, and a
    // relative name gets a new one after the content root changes.
    const std::string key = Resolve(path).lexically_normal().string();
    if (auto it = sources_.find(key); it != sources_.end()) return it->second;

    // Content names are checked against the folder; absolute paths come from our own code.
    std::string error;
    std::optional<std::filesystem::path> inside =
        path.is_absolute() ? std::optional(path.lexically_normal())
                           : ContentPath::Resolve(ContentRoot(), path, error);
    // A refused path becomes an empty one here; the `!inside` branch below then skips loading it.
    const std::filesystem::path file = inside.value_or(std::filesystem::path());
    std::string ext = file.extension().string();
    // Lower-casing lets ".SVG" count as vector art. The unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::shared_ptr<const SpriteSource> source;
    if (!inside) {
        // `error` already says why.
    } else if (ext == ".svg") {
        std::shared_ptr<const SvgDocument> doc = SvgDocument::Load(file, error);
        // Vector sources are given the shared raster state because they are rasterised later, at
        // the size they are drawn.
        if (doc) source = SpriteSource::FromSvg(std::move(doc), file.stem().string(), Share());
    } else {
        auto bmp = std::make_shared<const Bitmap>(LoadImageFile(file, error));
        if (!bmp->Empty()) source = SpriteSource::FromBitmap(std::move(bmp), file.stem().string());
    }
    if (!source) {
        Log::Warning("SPRITES - " + error + "; drawing a placeholder");
        failures_.push_back(key);
        if (!placeholder_)
            placeholder_ = SpriteSource::FromBitmap(PlaceholderBitmap(), "placeholder");
        source = placeholder_;
    }
    // The placeholder is stored under the failed key as well, so the next request returns early
    // without touching the disk or logging.
    sources_[key] = source;
    return source;
}

// Made on first use, by the first vector image or by Workers, and not replaced afterwards, so both
// use the same workers.
const std::shared_ptr<RasterShare>& SpriteLibrary::Share() {
    if (!share_) share_ = std::make_shared<RasterShare>();
    return share_;
}

RasterWorkers& SpriteLibrary::Workers() {
    return Share()->workers;
}

Sprite SpriteLibrary::LoadSprite(const std::filesystem::path& path, float pixelsPerUnit,
                                 Vector2 pivot, SpriteBorder border) {
    return Sprite(LoadSource(path), {}, pivot, pixelsPerUnit, border);
}

Sprite SpriteLibrary::Placeholder(float pixelsPerUnit) {
    if (!placeholder_) placeholder_ = SpriteSource::FromBitmap(PlaceholderBitmap(), "placeholder");
    return Sprite(placeholder_, {}, {0.5f, 0.5f}, pixelsPerUnit);
}

Sprite SpriteLibrary::ParticleDisc() {
    // Built once and then copied; a density of 32 makes the 32-pixel disc one unit wide.
    if (!disc_.Valid())
        disc_ = Sprite(SpriteSource::FromBitmap(SoftDiscBitmap(32), "particle"), {}, {0.5f, 0.5f},
                       32.0f);
    return disc_;
}

// The returned reference survives later loads, because the map holds the atlases by pointer and
// does not drop them.
const SpriteAtlas& SpriteLibrary::GetAtlas(const std::string& name) {
    if (auto it = atlases_.find(name); it != atlases_.end()) return *it->second;
    auto atlas = std::make_unique<SpriteAtlas>(name);
    std::string error;
    const auto file = ContentPath::Resolve(ContentRoot(), name + ".atlas.json", error);
    // Load runs only when the name resolves inside the content folder; whichever step fails has
    // filled `error`. Loading calls back into LoadSource on this library.
    if (!file || !atlas->Load(*file, ContentRoot(), *this, error)) {
        Log::Warning("SPRITES - " + error);
        failures_.push_back(name);
    }
    return *(atlases_[name] = std::move(atlas));
}

}  // namespace Engine
