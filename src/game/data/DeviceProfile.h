#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "engine/platform/SaveQueue.h"
#include "game/data/PlayerData.h"

namespace Gorsefield {

// Why a save did not replace the device copy, in the words the player is shown.
enum class SaveProblem { None, DiskFull, ReadOnly, NoPermission, InTheWay, Other };
SaveProblem SaveProblemOf(const std::error_code& code);

// The profile's copy on this device: "Player/Player.byte" in the data folder, the last good
// copy in "Player/Backup/", and copies that could not be read (or were replaced) kept in
// "Player/Unreadable/". Saving replaces the file so that a crash at any moment leaves a whole
// old or whole new copy. Only the device copy and the backup are ever written: other ".byte"
// files of the folder are read when the device copy is missing, never replaced or moved.
class DeviceProfile {
public:
    static std::filesystem::path Folder();
    static std::filesystem::path File();
    static std::filesystem::path BackupFile();
    static std::filesystem::path UnreadableFolder();

    // Creates "Player/" when missing; false when it cannot.
    static bool EnsureFolder();

    // The profile to play with, or none for a new player:
    // - the device copy; the backup instead when it is a newer save of the same profile (the
    //   device copy could not be replaced then);
    // - without a device copy, the newest readable of the backup and the folder's other
    //   ".byte" files;
    // - of the copies kept in "Unreadable/" that now read (the key was put right) and hold more
    //   progress, the newest comes back; the copies it replaces go aside (not tried again).
    // A device copy or backup that does not decrypt or parse is moved aside (never deleted or
    // overwritten). Without a usable key nothing is touched. Start-up also clears temporaries
    // that killed saves left.
    std::optional<PlayerData> Read();

    // Writes the device copy, then the backup, which is written even when the device copy
    // cannot be. False when the device copy was not replaced; LastSaveProblem() says why.
    bool Write(const PlayerData& player, std::string* error = nullptr);
    // The same for bytes already encoded.
    bool WriteBytes(const std::string& bytes, std::string* error = nullptr);
    // Encodes the profile now and writes it as Write does on this copy's writer thread, after
    // the saves asked before it; a save still waiting its turn gives way to this one. False
    // (nothing queued) when the profile cannot be encoded. A write that fails is logged, and
    // LastSaveProblem() says why once it has run. Read and Write wait for queued saves first,
    // and so does the end of this object.
    bool WriteLater(const PlayerData& player, std::string* error = nullptr);
    // Waits until every queued save is on disk (or has failed).
    void FinishWrites();

    // Keeps a copy that lost to another (the cloud's, or this device's) in UnreadableFolder(),
    // marked as replaced so it is not brought back on its own; `origin` names where it came
    // from ("cloud", "device").
    bool KeepAside(const std::string& bytes, const std::string& origin);

    // None after a good save (and before any); of queued saves, the last one that ran.
    SaveProblem LastSaveProblem() const { return _saveProblem; }
    // The last Read moved copies aside and none could be used: the player starts again, and
    // the old progress waits in UnreadableFolder().
    bool KeptAsideUnread() const { return _keptAsideUnread; }

    // Orders profiles by how far the player got: trophy progress (it only grows), then the
    // longest drive, then coins, then what is owned. Positive when `a` is further.
    static int CompareProgress(const PlayerData& a, const PlayerData& b);

private:
    // Bad: could not be moved aside. Unreadable: an I/O error, the file is left alone.
    enum class Outcome { Good, MovedAside, Bad, NoKey, Missing, Unreadable };
    struct Copy {
        std::filesystem::path file;
        PlayerData player;
        std::string bytes;
    };

    Outcome Decode(const std::filesystem::path& file, std::optional<Copy>& copy,
                   std::string& reason);
    // Decode, and move an undecodable copy aside.
    Outcome ReadOurs(const std::filesystem::path& file, std::optional<Copy>& copy);
    std::optional<Copy> NewestStray();
    // The newest copy kept aside that now reads and holds more progress than `than`.
    std::optional<Copy> NewestKeptAside(const PlayerData* than);
    // Puts `copy` (from another file) in place of the device copy.
    void PutInPlace(const Copy& copy);
    // `readable`: a good copy that gives way to another; it is kept, but not tried again.
    bool MoveAside(const std::filesystem::path& file, const std::string& reason,
                   bool readable = false);
    // The profile's bytes; none (the problem noted) when it cannot be encoded.
    std::optional<std::string> Encode(const PlayerData& player, std::string* error);
    // On whichever thread writes: the game's for Write, the writer's for WriteLater.
    bool WriteNow(const std::string& bytes, std::string* error);
    bool WriteDevice(const std::string& bytes, std::string& problem, std::error_code& code);
    void WriteBackup(const std::string& bytes);

    // Unreadable copies that could not be moved aside: a save must not replace them.
    std::set<std::filesystem::path> _keep;
    std::atomic<SaveProblem> _saveProblem = SaveProblem::None;
    bool _keptAsideUnread = false;
    // Last, so it is gone (its saves written) before the state they use.
    std::unique_ptr<Engine::SaveQueue> _writer;
};

}  // namespace Gorsefield
