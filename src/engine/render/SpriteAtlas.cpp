#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {
namespace {
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    const auto f = std::filesystem::weakly_canonical(file);
    const auto r = std::filesystem::weakly_canonical(root);
    const auto [rootEnd, _] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return rootEnd == r.end();
}
}  // namespace

bool SpriteAtlas::Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                       SpriteLibrary& library, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read atlas " + file.string();
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
        error = "atlas " + file.string() + " is not an object with \"sprites\"";
        return false;
    }
    const float defaultPpu = doc.value("pixelsPerUnit", 100.0f);
    for (const auto& [name, entry] : doc["sprites"].items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            Log::Warning("SPRITES - atlas " + file.string() + ": \"" + name + "\" has no file");
            sprites_[name] = library.Placeholder();
            continue;
        }
        const std::filesystem::path rel = entry["file"].get<std::string>();
        const std::filesystem::path target = (file.parent_path() / rel).lexically_normal();
        if (rel.is_absolute() || !Inside(target, contentRoot)) {
            Log::Warning("SPRITES - atlas " + file.string() + ": \"" + name +
                         "\" points outside the content folder; ignored");
            sprites_[name] = library.Placeholder();
            continue;
        }
        const auto nums = [&](const char* key, std::size_t n, std::vector<float>& out) {
            if (!entry.contains(key) || !entry[key].is_array() || entry[key].size() != n)
                return false;
            out.clear();
            for (const auto& v : entry[key]) {
                if (!v.is_number()) return false;
                out.push_back(v.get<float>());
            }
            return true;
        };
        std::vector<float> v;
        Rect region;
        if (nums("region", 4, v)) region = {v[0], v[1], v[2], v[3]};
        Vector2 pivot{0.5f, 0.5f};
        if (nums("pivot", 2, v)) pivot = {v[0], v[1]};
        SpriteBorder border;
        if (nums("border", 4, v)) border = {v[0], v[1], v[2], v[3]};
        const float ppu = entry.value("pixelsPerUnit", defaultPpu);
        sprites_[name] = Sprite(library.LoadSource(target), region, pivot, ppu, border, name);
    }
    return true;
}

Sprite SpriteAtlas::GetSprite(const std::string& sprite) const {
    if (auto it = sprites_.find(sprite); it != sprites_.end()) return it->second;
    if (std::find(warned_.begin(), warned_.end(), sprite) == warned_.end()) {
        warned_.push_back(sprite);
        Log::Warning("SPRITES - atlas " + name_ + " has no sprite \"" + sprite + "\"");
    }
    return Sprite(SpriteSource::FromBitmap(PlaceholderBitmap(), "placeholder"));
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& [k, _] : sprites_)
        out.push_back(k);
    return out;
}

}  // namespace Engine
