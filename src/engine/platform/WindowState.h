#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where and how big the game's window was, kept between runs in the XDG config folder.
namespace Engine {

struct WindowState {
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 180;
    static constexpr int kMaxSide = 16384;

    int width = 1280;  // the windowed size, also while full screen
    int height = 720;
    std::optional<int> x, y;  // the windowed position; none: centred
    bool fullscreen = false;

    // $XDG_CONFIG_HOME/<app name>/window.json (else ~/.config/...); empty with neither set.
    static std::filesystem::path DefaultFile();
    // The saved state, or nothing when the file is missing or unusable (logged, left alone).
    static std::optional<WindowState> Load(const std::filesystem::path& file);
    // Written atomically. False (logged) when it cannot be.
    bool Save(const std::filesystem::path& file) const;

    std::string ToJson() const;
    // Nothing unless every field is of its type and the size lies in the window's range.
    static std::optional<WindowState> FromJson(std::string_view text, std::string& error);
};

}  // namespace Engine
