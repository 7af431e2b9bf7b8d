#pragma once

#include <filesystem>

// Where the game keeps its files. Process-wide, set once at start-up (or by a test).
namespace Engine::Paths {

// The player's data: XDG data home + "/gorsefield", unless --data-dir chose another.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& path);

// Shipped data (catalogues, tuning, sprites, sounds): $GORSEFIELD_CONTENT_DIR, a "content"
// folder beside or above the executable, or the source tree's when run from a build.
std::filesystem::path ContentPath();
void SetContentPath(const std::filesystem::path& path);

// Deployment settings folder, found the same way as the content ("config").
std::filesystem::path ConfigPath();
void SetConfigPath(const std::filesystem::path& path);

// Forgets every folder set so far; the next use finds the defaults again.
void ResetToDefaults();

// True when files can be created in the data folder (checked by writing one, which never
// stays behind). Also clears the probes and temporaries that killed runs left there.
bool CanWritePersistentData();

}  // namespace Engine::Paths
