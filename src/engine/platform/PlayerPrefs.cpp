#include "engine/platform/PlayerPrefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    bool reportedSaveFailure = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Call with the mutex held.
nlohmann::json& Values() {
    PrefsState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        s.values = nlohmann::json::object();
        std::string text;
        if (AtomicFile::Read(PlayerPrefs::File(), text)) {
            auto parsed = nlohmann::json::parse(text, nullptr, false);
            if (parsed.is_object()) {
                s.values = std::move(parsed);
            } else {
                Log::Warning("PLAYER PREFS - " + PlayerPrefs::File().string() +
                             " is not readable; starting with defaults");
            }
        }
    }
    return s.values;
}

template <class Check>
const nlohmann::json* Lookup(std::string_view key, Check check) {
    auto& v = Values();
    const auto it = v.find(std::string(key));
    if (it == v.end() || !check(*it)) return nullptr;
    return &*it;
}

}  // namespace

std::filesystem::path PlayerPrefs::File() {
    return Paths::PersistentDataPath() / "prefs.json";
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(State().mutex);
    Values()[std::string(key)] = value;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(State().mutex);
    const auto* v = Lookup(key, [](const nlohmann::json& j) { return j.is_number_integer(); });
    return v ? v->get<int>() : fallback;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(State().mutex);
    Values()[std::string(key)] = static_cast<double>(value);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    std::lock_guard lock(State().mutex);
    const auto* v = Lookup(key, [](const nlohmann::json& j) { return j.is_number_float(); });
    return v ? static_cast<float>(v->get<double>()) : fallback;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(State().mutex);
    Values()[std::string(key)] = std::string(value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(State().mutex);
    const auto* v = Lookup(key, [](const nlohmann::json& j) { return j.is_string(); });
    return v ? v->get<std::string>() : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    return Values().contains(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(State().mutex);
    Values().erase(std::string(key));
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(State().mutex);
    Values() = nlohmann::json::object();
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(State().mutex);
    std::string error;
    if (AtomicFile::Write(File(), Values().dump(2), &error)) return true;
    if (!State().reportedSaveFailure) {
        State().reportedSaveFailure = true;
        Log::Error("PLAYER PREFS - cannot save settings (" + error + ")");
    }
    return false;
}

void PlayerPrefs::Reload() {
    std::lock_guard lock(State().mutex);
    State().loaded = false;
}

}  // namespace Engine
