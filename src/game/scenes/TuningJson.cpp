/*
 * Loads tuning documents and picks objects and number pairs out of them, trading anything of the
 * wrong shape for an empty object or the caller's fallback.
 */
#include "game/scenes/TuningJson.h"

#include <string>

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

namespace Gorsefield::TuningJson {

json Read(const std::filesystem::path& file, std::string_view system,
          std::string_view fallbackNote) {
    json doc;
    const auto read = Engine::JsonFile::Read(file, doc, {.comments = true});
    if (!read || !doc.is_object()) {
        const std::string why = read ? file.string() + ": not a JSON object" : read.error;
        Engine::Log::Warning(std::string(system) + " - cannot read " + why + "; " +
                             std::string(fallbackNote));
        return json::object();
    }
    return doc;
}

// The result points into `doc`, or to a static empty object that outlives the call, so a caller
// has to keep `doc` alive while using it.
const json& Section(const json& doc, const char* key) {
    static const json empty = json::object();
    const auto it = doc.find(key);
    return it != doc.end() && it->is_object() ? *it : empty;
}

Engine::Vector2 Pair(const json& doc, const char* key, Engine::Vector2 fallback) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != 2) return fallback;
    const auto x = Engine::JsonFile::Float((*it)[0]);
    const auto y = Engine::JsonFile::Float((*it)[1]);
    // One bad element drops the whole pair: [3, "a"] gives the fallback, not 3 with a fallback y.
    return x && y ? Engine::Vector2{*x, *y} : fallback;
}

}  // namespace Gorsefield::TuningJson
