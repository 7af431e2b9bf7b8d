/*
 * Keeps string settings in one mutex-guarded map and answers lookups from the environment first,
 * the map second. Load fills a separate map and moves it in only after every entry has passed, so
 * a failed load leaves the earlier values in force. Set and Clear touch the map alone, so neither
 * changes what Get returns for a key the environment overrides.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/JsonFile.h"

namespace Engine::Settings {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Characters other than letters and digits become underscores: with the prefix "APP_", both
// "db.host" and "db-host" read APP_DB_HOST.
std::string EnvName(std::string_view key) {
    std::string name = CurrentAppIdentity().envPrefix;
    for (const char c : key)
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                    : '_';
    return name;
}

}  // namespace

bool Load(const std::filesystem::path& file, std::string& error) {
    nlohmann::json json;
    if (const auto read = JsonFile::Read(file, json); !read) {
        error = read.error + " (the settings file)";
        return false;
    }
    if (!json.is_object()) {
        error = file.string() + ": not a JSON object of settings";
        return false;
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            error = file.string() + ": setting \"" + key + "\" must be a string";
            return false;
        }
        values[key] = value.get<std::string>();
    }
    std::lock_guard lock(State().mutex);
    State().values = std::move(values);
    return true;
}

std::optional<std::string> Get(std::string_view key) {
    // A variable that is set but empty still wins, giving an empty string instead of the stored
    // value.
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    std::lock_guard lock(State().mutex);
    const auto it = State().values.find(key);
    if (it == State().values.end()) return std::nullopt;
    return it->second;
}

std::string GetOr(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

void Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    State().values[std::string(key)] = std::string(value);
}

void Clear() {
    std::lock_guard lock(State().mutex);
    State().values.clear();
}

}  // namespace Engine::Settings
