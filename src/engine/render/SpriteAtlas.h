#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Engine {

class SpriteLibrary;

// Named sprites that belong together, from "<name>.atlas.json" in the content folder:
//   {"pixelsPerUnit": 100,
//    "sprites": {"coin": {"file": "coin.svg", "pivot": [0.5, 0.5]},
//                "bar":  {"file": "bar.svg", "border": [12, 12, 12, 12]},
//                "star": {"file": "sheet.svg", "region": [0, 0, 64, 64], "pixelsPerUnit": 64}}}
// Files are relative to the atlas file and must stay inside the content folder.
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    // False with `error` naming the file when it is missing or malformed; entries that fail
    // on their own are logged and become placeholders.
    bool Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
              SpriteLibrary& library, std::string& error);

    const std::string& Name() const { return name_; }
    bool Has(const std::string& sprite) const { return sprites_.contains(sprite); }
    // A missing name gives the placeholder (logged once per name).
    Sprite GetSprite(const std::string& sprite) const;
    std::vector<std::string> SpriteNames() const;
    void Add(const std::string& name, Sprite sprite) { sprites_[name] = std::move(sprite); }
    std::size_t Count() const { return sprites_.size(); }

private:
    std::string name_;
    std::map<std::string, Sprite> sprites_;
    mutable std::vector<std::string> warned_;
};

}  // namespace Engine
