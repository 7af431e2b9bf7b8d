/*
 * Turns the JSON sound list into GameSound entries, in two passes that can share their work.
 * LoadSoundListClipsQuietly walks the list without logging and keeps each clip it could load under
 * its relative path. LoadSoundList walks the list again, checks each entry, logs what is wrong and
 * takes those clips before loading any itself. Both read entries through Field, so a value of the
 * wrong kind stops neither.
 */
#include "game/audio/SoundList.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/ContentPath.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Never throws on a value of the wrong kind; gives `fallback` instead.
json Field(const json& entry, const char* key, json fallback) {
    // The kinds must match exactly: "loop": 1 is a number, not a boolean, so it gives the fallback
    // false instead of making get<bool>() throw.
    if (!entry.is_object()) return fallback;
    const auto it = entry.find(key);
    return it != entry.end() && it->type() == fallback.type() ? *it : fallback;
}

// The index counts from 0, so the third entry is reported as "entry 2".
std::string Where(const fs::path& file, std::size_t index) {
    return "SOUND LIST - " + file.string() + " entry " + std::to_string(index);
}

}  // namespace

fs::path SoundListFile() {
    return Engine::Paths::ContentPath() / "tuning" / "sounds.json";
}

std::vector<GameSound> LoadSoundList(const fs::path& file, const fs::path& contentRoot,
                                     LoadedClips* ahead) {
    std::vector<GameSound> list;
    json doc;
    const auto read = Engine::JsonFile::Read(file, doc);
    if (!read || !doc.is_array()) {
        Engine::Log::Error("SOUND LIST - " + (read ? file.string() : read.error) +
                           ": missing or not an array of sounds; the game stays silent");
        return list;
    }
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const json& entry = doc[i];
        GameSound sound;
        const std::string name = Field(entry, "name", "").get<std::string>();
        const std::string type = Field(entry, "type", "").get<std::string>();
        // The name is checked before the type, so the type's warning can already say which sound
        // it is about.
        if (!ParseSoundName(name, sound.name)) {
            Engine::Log::Warning(Where(file, i) + ": unknown sound name \"" + name + "\"; skipped");
            continue;
        }
        if (!ParseSoundType(type, sound.type)) {
            Engine::Log::Warning(Where(file, i) + ": " + name + " has type \"" + type +
                                 "\", not SFX, Music or VO; skipped");
            continue;
        }
        sound.loop = Field(entry, "loop", false).get<bool>();
        sound.preload = Field(entry, "preload", true).get<bool>();
        for (const json& clip : Field(entry, "clips", json::array())) {
            const fs::path relative = clip.is_string() ? fs::path(clip.get<std::string>()) : "";
            if (!Engine::ContentPath::IsRelative(relative)) {
                Engine::Log::Warning(Where(file, i) + ": " + name + " has a clip path " +
                                     clip.dump() + " outside the content folder; left out");
                continue;
            }
            if (ahead) {
                // Each mention of a path uses up one clip: a path listed twice was loaded twice
                // and hands out two. Once its queue is empty, the clip is loaded the usual way
                // below.
                if (const auto it = ahead->find(relative);
                    it != ahead->end() && !it->second.empty()) {
                    sound.clips.push_back(std::move(it->second.front()));
                    it->second.pop_front();
                    continue;
                }
            }
            // Load names the file itself when it cannot be read or leads outside the folder.
            if (auto loaded = Engine::AudioClip::LoadFromContent(contentRoot, relative))
                sound.clips.push_back(std::move(loaded));
        }
        // The entry is kept even without clips; SoundManager::Play returns early for such a sound.
        if (sound.clips.empty())
            Engine::Log::Warning(Where(file, i) + ": " + name + " has no playable clip; silent");
        list.push_back(std::move(sound));
    }
    return list;
}

LoadedClips LoadSoundListClipsQuietly(const fs::path& file, const fs::path& contentRoot) {
    LoadedClips clips;
    json doc;
    if (!Engine::JsonFile::Read(file, doc) || !doc.is_array()) return clips;
    // Names and types are not checked here, so clips of an entry that LoadSoundList later skips
    // may be loaded and stay unused.
    for (const json& entry : doc) {
        for (const json& clip : Field(entry, "clips", json::array())) {
            if (!clip.is_string()) continue;
            const fs::path relative(clip.get<std::string>());
            if (!Engine::ContentPath::IsRelative(relative)) continue;
            std::string error;
            const auto resolved = Engine::ContentPath::Resolve(contentRoot, relative, error);
            if (!resolved) continue;
            // The key is the path as the list writes it, not the resolved one, because that is
            // what LoadSoundList looks up.
            if (auto loaded = Engine::AudioClip::LoadOggQuietly(*resolved))
                clips[relative].push_back(std::move(loaded));
        }
    }
    return clips;
}

}  // namespace Gorsefield
