#include "game/scenes/TuningJson.h"

#include <fstream>
#include <string>

#include "engine/platform/Log.h"

namespace Gorsefield::TuningJson {

json Read(const std::filesystem::path& file, std::string_view system,
          std::string_view fallbackNote) {
    std::ifstream in(file);
    json doc = in ? json::parse(in, nullptr, false, true) : json();
    if (!doc.is_object()) {
        Engine::Log::Warning(std::string(system) + " - cannot read " + file.string() + "; " +
                             std::string(fallbackNote));
        return json::object();
    }
    return doc;
}

const json& Section(const json& doc, const char* key) {
    static const json empty = json::object();
    const auto it = doc.find(key);
    return it != doc.end() && it->is_object() ? *it : empty;
}

Engine::Vector2 Pair(const json& doc, const char* key, Engine::Vector2 fallback) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace Gorsefield::TuningJson
