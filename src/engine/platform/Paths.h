#pragma once

#include <filesystem>

// Where the game keeps its files. Process-wide, set once at start-up (or by a test).
namespace Engine::Paths {

// Folders are named after the application (see AppIdentity): below, NAME is its name and
// PREFIX its environment prefix.

// The player's data: XDG data home + "/NAME", unless --data-dir chose another.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& path);

// Shipped data (catalogues, tuning, sprites, sounds): $PREFIXCONTENT_DIR, a "content" folder
// beside or above the executable (or share/NAME/content), or the source tree's when run from a
// build.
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
