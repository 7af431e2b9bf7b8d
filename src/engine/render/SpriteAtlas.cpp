/*
 * Turns an atlas JSON file into named sprites and hands them out by name. Load checks the document
 * as a whole first, then each entry on its own: the entry's file is resolved inside the content
 * folder, its image comes from the SpriteLibrary, and optional fields fall back to defaults. An
 * entry without a usable file still gets a placeholder under its name, so Has and GetSprite find
 * it.
 */
#include "engine/render/SpriteAtlas.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/ContentPath.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {
namespace {

// A scale the file gives, when it is a number above zero; a sprite cannot be sized by others.
float PositiveOr(const nlohmann::json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    // A number too large for a float can come out infinite, which passes the first test, so
    // isfinite is needed as well.
    return v > 0.0f && std::isfinite(v) ? v : fallback;
}

}  // namespace

// Failures that return false happen before any sprite is stored. Entries are added to those
// already held, replacing equal names.
bool SpriteAtlas::Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                       SpriteLibrary& library, std::string& error) {
    nlohmann::json doc;
    if (const auto read = JsonFile::Read(file, doc); !read) {
        error = "cannot read atlas " + read.error;
        return false;
    }
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        error = "atlas " + file.string() + " is not an object with \"sprites\"";
        return false;
    }
    // Entries name files beside the atlas; the checker takes them from the content folder.
    std::error_code ec;
    // Both paths are made canonical so that links and dots do not spoil the comparison. An atlas
    // in the content folder's "ui" directory gives "ui", and its "coin.svg" is then checked as
    // "ui/coin.svg".
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(file.parent_path(), ec)
            .lexically_relative(std::filesystem::weakly_canonical(contentRoot, ec));
    const float defaultPpu = PositiveOr(doc, "pixelsPerUnit", 100.0f);
    for (const auto& item : doc["sprites"].items()) {
        // Named, not bound: the lambda below captures the entry.
        const std::string& name = item.key();
        const nlohmann::json& entry = item.value();
        // The entry is const, and operator[] on a const json object requires the key to exist, so
        // contains has to come first.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            Log::Warning("SPRITES - atlas " + file.string() + ": \"" + name + "\" has no file");
            sprites_[name] = library.Placeholder();
            continue;
        }
        const std::filesystem::path rel = entry["file"].get<std::string>();
        std::string why;
        // An absolute `rel` replaces `folder` and is refused as such.
        const auto target = ContentPath::Resolve(contentRoot, folder / rel, why);
        if (!target) {
            Log::Warning("SPRITES - atlas " + file.string() + ": \"" + name + "\": " + why +
                         "; ignored");
            sprites_[name] = library.Placeholder();
            continue;
        }
        // Succeeds only for an array of exactly `n` numbers. On false `out` may be partly filled,
        // so callers use it only on true and otherwise keep their default without a log line.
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
        // A region left empty makes the Sprite constructor take the whole source.
        if (nums("region", 4, v)) region = {v[0], v[1], v[2], v[3]};
        Vector2 pivot{0.5f, 0.5f};
        if (nums("pivot", 2, v)) pivot = {v[0], v[1]};
        SpriteBorder border;
        if (nums("border", 4, v)) border = {v[0], v[1], v[2], v[3]};
        // The entry's own density wins, then the file's, then 100.
        const float ppu = PositiveOr(entry, "pixelsPerUnit", defaultPpu);
        sprites_[name] = Sprite(library.LoadSource(*target), region, pivot, ppu, border, name);
    }
    return true;
}

// The names already warned about are mutable, so this const lookup can log a missing name once
// even when it is asked for every frame.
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
    // The map is ordered, so the names come out sorted.
    for (const auto& [k, _] : sprites_)
        out.push_back(k);
    return out;
}

}  // namespace Engine
