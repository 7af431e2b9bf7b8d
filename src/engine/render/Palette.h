#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/math/Color.h"

namespace Engine {

// The game's named colours, from "palette.json" in the content folder: {"name": "#RRGGBB"
// or "#RRGGBBAA", ...}. One file keeps the look consistent.
class Palette {
public:
    // False with `error` naming the file when missing or malformed; bad entries are skipped.
    bool Load(const std::filesystem::path& file, std::string& error);
    // A missing name gives magenta, as a missing image does (logged once).
    Color Get(const std::string& name) const;
    bool Has(const std::string& name) const { return colors_.contains(name); }
    std::size_t Count() const { return colors_.size(); }

    static bool ParseHex(std::string_view text, Color& out);

private:
    std::map<std::string, Color> colors_;
    mutable std::map<std::string, bool> warned_;
};

}  // namespace Engine
