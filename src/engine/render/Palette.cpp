/*
 * Loads named colours from a JSON object and looks them up by name. A bad entry costs only itself,
 * while an unreadable file or a non-object document fails the load.
 */
#include "engine/render/Palette.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

namespace Engine {

bool Palette::ParseHex(std::string_view t, Color& out) {
    if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return false;
    // Alpha starts opaque, so "#FF8000" becomes 255, 128, 0, 255.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        const char* b = t.data() + 1 + i * 2;
        const auto r = std::from_chars(b, b + 2, bytes[i], 16);
        // Both digits must be consumed: "1G" parses as 1 but stops a character early, and is
        // refused with `out` untouched.
        if (r.ec != std::errc{} || r.ptr != b + 2) return false;
    }
    out =
        Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                         static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
}

bool Palette::Load(const std::filesystem::path& file, std::string& error) {
    nlohmann::json doc;
    if (const auto read = JsonFile::Read(file, doc); !read) {
        error = "cannot read palette " + read.error;
        return false;
    }
    if (!doc.is_object()) {
        error = "palette " + file.string() + " is not a JSON object";
        return false;
    }
    // Entries are added over what is already held, so a second load replaces equal names and keeps
    // the rest.
    for (const auto& [name, value] : doc.items()) {
        Color c;
        if (value.is_string() && ParseHex(value.get<std::string>(), c)) {
            colors_[name] = c;
        } else if (!name.starts_with("_")) {  // "_comment" and the like
            Log::Warning("PALETTE - " + file.string() + ": \"" + name + "\" is not #RRGGBB[AA]");
        }
    }
    return true;
}

Color Palette::Get(const std::string& name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    // The lookup inserts false for a new name, so the warning appears once per name even if asked
    // for every frame.
    if (!warned_[name]) {
        warned_[name] = true;
        Log::Warning("PALETTE - no colour named \"" + name + "\"");
    }
    return Color::Magenta();
}

}  // namespace Engine
