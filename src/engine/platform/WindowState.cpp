/*
 * Turns the window's size, position and fullscreen flag into a small JSON file and back. Load and
 * FromJson both end in FromObject, so text and file obey the same checks. A bad size or flag
 * rejects the whole state, while a bad position only drops the position. Load and Save report
 * trouble through the log and their result, so a caller can carry on without a saved state.
 */
#include "engine/platform/WindowState.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

// Positions far beyond any desktop are a broken file, not a window.
constexpr int kMaxOffset = 1 << 20;

// Gives nothing for an absent key, a non-integer such as 1280.0, or a value outside lo to hi, both
// ends included.
std::optional<int> Integer(const nlohmann::json& j, const char* key, int lo, int hi) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Read wide so the range check comes before narrowing: 4294968576 cast straight to a 32-bit
    // int would pass as 1280.
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<WindowState> FromObject(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    WindowState s;
    const auto w = Integer(j, "width", WindowState::kMinWidth, WindowState::kMaxSide);
    const auto h = Integer(j, "height", WindowState::kMinHeight, WindowState::kMaxSide);
    const auto full = j.find("fullscreen");
    if (!w || !h || full == j.end() || !full->is_boolean()) {
        error = "needs a width from 320 to 16384, a height from 180 to 16384 and fullscreen";
        return std::nullopt;
    }
    s.width = *w;
    s.height = *h;
    s.fullscreen = full->get<bool>();
    // A position comes whole or not at all.
    s.x = Integer(j, "x", -kMaxOffset, kMaxOffset);
    s.y = Integer(j, "y", -kMaxOffset, kMaxOffset);
    // With x 40 and y 2000000, y exceeds 1048576 and is refused, so x is dropped too and the size
    // is still used.
    if (!s.x || !s.y) s.x = s.y = std::nullopt;
    return s;
}

}  // namespace

std::filesystem::path WindowState::DefaultFile() {
    const std::filesystem::path file =
        std::filesystem::path(CurrentAppIdentity().name) / "window.json";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG rule: a relative XDG_CONFIG_HOME is invalid and ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / file;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; joining it would give a path relative to the working
    // directory.
    if (home && *home) return std::filesystem::path(home) / ".config" / file;
    return {};
}

std::string WindowState::ToJson() const {
    nlohmann::json j{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (x && y) {
        j["x"] = *x;
        j["y"] = *y;
    }
    return j.dump(2) + "\n";
}

std::optional<WindowState> WindowState::FromJson(std::string_view text, std::string& error) {
    const auto j = JsonFile::Parse(text, {}, error);
    return j ? FromObject(*j, error) : std::nullopt;
}

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    nlohmann::json j;
    // A missing file is passed over silently, as on a first run; other read failures are logged.
    if (const auto read = JsonFile::Read(file, j, {.maxBytes = 4096}); !read) {
        if (!read.Missing()) Log::Warning("WINDOW - " + read.error + "; the window starts afresh");
        return std::nullopt;
    }
    std::string error;
    auto state = FromObject(j, error);
    if (!state)
        Log::Warning("WINDOW - " + file.string() + ": " + error + "; the window starts afresh");
    return state;
}

bool WindowState::Save(const std::filesystem::path& file) const {
    // DefaultFile gives an empty path when it finds no config folder; nothing is written or logged
    // then.
    if (file.empty()) return false;
    std::string error;
    if (!AtomicFile::Write(file, ToJson(), &error)) {
        Log::Warning("WINDOW - cannot keep the window's place in " + file.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace Engine
