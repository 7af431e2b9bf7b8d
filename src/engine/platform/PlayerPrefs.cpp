#include "engine/platform/PlayerPrefs.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SaveQueue.h"

namespace Engine {
namespace {

// A few dozen small keys; anything near this is not ours.
constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::atomic<bool> reportedSaveFailure = false;  // also set by the writer's thread
    // A refused file that could not be moved aside: saving would destroy it, so Save refuses.
    bool keepRefusedFile = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The file goes to the disk on a thread of its own, so a switch flipped never waits for it.
// First made after the state, so gone (and done) before it.
SaveQueue& Writes() {
    static SaveQueue writes;
    return writes;
}

void ReportSaveFailure(const std::string& why) {
    if (!State().reportedSaveFailure.exchange(true))
        Log::Error("PLAYER PREFS - cannot save settings (" + why + ")");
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
    const nlohmann::json& values = Values();
    if (State().keepRefusedFile) {
        ReportSaveFailure("the unreadable file in its place could not be moved aside");
        return false;
    }
    std::filesystem::path file = File();
    std::error_code ec;
    if (!AtomicFile::CreateFolders(file.parent_path(), ec)) {
        ReportSaveFailure("cannot create " + file.parent_path().string() + ": " + ec.message());
        return false;
    }
    // Text set from elsewhere may not be UTF-8: written replaced rather than thrown over.
    std::string text = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    Writes().Submit([file = std::move(file), text = std::move(text)] {
        // Most saves change nothing (the game saves at its end whatever happened): a file that
        // already holds these bytes is left alone, sparing the wait for the disk.
        std::string stored;
        if (AtomicFile::Read(file, stored) && stored == text) return;
        std::string error;
        if (!AtomicFile::Write(file, text, &error)) ReportSaveFailure(error);
    });
    return true;
}

void PlayerPrefs::FinishSaves() {
    Writes().Finish();
}

void PlayerPrefs::Reload() {
    FinishSaves();  // the file read next is the last one saved
    std::lock_guard lock(State().mutex);
    State().loaded = false;
}

}  // namespace Engine
