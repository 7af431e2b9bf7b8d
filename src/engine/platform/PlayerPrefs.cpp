#include "engine/platform/PlayerPrefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {
namespace {

// A few dozen small keys; anything near this is not ours.
constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    bool reportedSaveFailure = false;
    // A refused file that could not be moved aside: saving would destroy it, so Save refuses.
    bool keepRefusedFile = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Keeps a file we cannot read for the player (or us) to look at, under the first free name
// "prefs.json.unreadable-<n>". False when nothing could be moved.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo) {
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path target = file;
        target += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(target, ec).type() !=
            std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(file, target, ec);
        if (ec) return false;
        movedTo = std::move(target);
        return true;
    }
    return false;
}

// Call with the mutex held.
nlohmann::json& Values() {
    PrefsState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        s.keepRefusedFile = false;
        s.values = nlohmann::json::object();
        const std::filesystem::path file = PlayerPrefs::File();
        nlohmann::json parsed;
        JsonFile::Result read = JsonFile::Read(file, parsed, JsonFile::Limits{kMaxBytes});
        if (read && !parsed.is_object()) read.error = file.string() + ": not a JSON object";
        if (read && parsed.is_object()) {
            s.values = std::move(parsed);
        } else if (!read.Missing()) {
            std::filesystem::path movedTo;
            if (MoveAside(file, movedTo)) {
                Log::Warning("PLAYER PREFS - " + read.error + "; kept as " + movedTo.string() +
                             ", starting with defaults");
            } else {
                s.keepRefusedFile = true;
                Log::Error("PLAYER PREFS - " + read.error +
                           "; cannot move it aside, so settings are not saved over it this run");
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
    std::string error = "the unreadable file in its place could not be moved aside";
    const nlohmann::json& values = Values();
    // Text set from elsewhere may not be UTF-8: written replaced rather than thrown over.
    if (!State().keepRefusedFile &&
        AtomicFile::Write(
            File(), values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error))
        return true;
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
