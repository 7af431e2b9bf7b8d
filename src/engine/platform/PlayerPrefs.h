#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The player's small settings (volumes, first-launch flag, bonus keys), typed by key, kept in
// "prefs.json" in the data folder. Loaded on first use; Save writes it atomically on a
// background thread, so an interrupted save leaves the previous file readable. A key read as
// another type than it was written gives the default. Process-wide, like the folder it lives in.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Hands the values to the background writer; false when the data folder cannot be made or
    // an unreadable file in its place must be kept. A write that fails later is reported (once)
    // in the log. A file that already holds exactly these values is not written again.
    static bool Save();
    // Waits until every save asked for so far is on the disk (the game's end, a reader of the
    // file).
    static void FinishSaves();

    // Forgets the in-memory values so the next use reads the file again (a restart, in tests).
    static void Reload();
    static std::filesystem::path File();
};

}  // namespace Engine
