#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "game/data/PlayerData.h"

namespace Gorsefield {

// The profile's copy on this device: "Player/Player.byte" in the data folder, the last good
// copy in "Player/Backup/", and copies that could not be read moved to "Player/Unreadable/".
// Only the top folder is searched for ".byte" files, so neither subfolder is ever read as the
// device copy. Saving replaces the file so that a crash at any moment leaves a whole old or
// whole new copy.
class DeviceProfile {
public:
    static std::filesystem::path Folder();
    static std::filesystem::path File();
    static std::filesystem::path BackupFile();
    static std::filesystem::path UnreadableFolder();

    // Creates "Player/" when missing; false when it cannot.
    static bool EnsureFolder();

    // The first file of "Player/" whose name contains ".byte", decrypted and parsed. A copy
    // that does not decrypt or parse is moved aside (never deleted or overwritten) and the
    // backup is used instead when it is good; with neither, none. Without a usable key
    // nothing is touched.
    std::optional<PlayerData> Read();

    // Writes the device copy, then the backup. False (nothing replaced) on failure.
    bool Write(const PlayerData& player, std::string* error = nullptr);
    // The same for bytes already encoded.
    bool WriteBytes(const std::string& bytes, std::string* error = nullptr);

private:
    // Bad: could not be moved aside. Unreadable: an I/O error, the file is left alone.
    enum class Outcome { Good, MovedAside, Bad, NoKey, Missing, Unreadable };
    static std::optional<std::filesystem::path> FirstCandidate();
    Outcome ReadFile(const std::filesystem::path& file, std::optional<PlayerData>& player);
    bool MoveAside(const std::filesystem::path& file, const std::string& reason);

    // Unreadable copies that could not be moved aside: a save must not replace them.
    std::set<std::filesystem::path> _keep;
};

}  // namespace Gorsefield
