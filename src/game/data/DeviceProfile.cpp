/*
 * Stores the player profile as encoded bytes in a device copy and a backup, and picks the copy to
 * play on at start-up. Read decodes both, may fall back on other files in the folder or on copies
 * kept aside, and installs the winner through the same write path that saves use. Encoding runs on
 * the calling thread, but queued writes run on the writer's, so Read and WriteBytes drain the
 * queue before touching files or _keep. A path in _keep marks a file that a save may replace only
 * after moving it aside.
 */
#include "game/data/DeviceProfile.h"

#include <cerrno>
#include <tuple>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WallClock.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/ProfileCodec.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;
namespace fs = std::filesystem;

namespace {

constexpr const char* LogPrefix = "PLAYER LOADER -- ";
// Far beyond any real profile; a bigger file is not one of ours and is not read into memory.
constexpr std::uintmax_t MaxProfileBytes = 16u << 20;
// Names the copies that read well but were replaced, so they are not tried again.
constexpr const char* ReplacedMark = ".replaced.";

// The device copy, the backup and the staged file share this name and differ only in their folder.
std::string FileName() {
    return std::string(TallowmereConstants::PLAYER_FILE) + TallowmereConstants::BYTE_EXTENSION;
}

// "20250314T101500Z"
std::string Stamp() {
    // UTC, so stamps keep the order of time when the device changes its time zone. The resolution
    // is one second, which is why the callers add a counter when a name is taken.
    const Engine::DateTime now = Engine::WallClock::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    return text;
}

}  // namespace

fs::path DeviceProfile::Folder() {
    // "Player/" without its trailing separator, so paths compare as written.
    return Engine::Paths::PersistentDataPath() /
           fs::path(TallowmereConstants::PLAYER_FOLDER_PATH).parent_path();
}
fs::path DeviceProfile::File() {
    return Folder() / FileName();
}
fs::path DeviceProfile::BackupFile() {
    return Folder() / "Backup" / FileName();
}
fs::path DeviceProfile::UnreadableFolder() {
    return Folder() / "Unreadable";
}

bool DeviceProfile::EnsureFolder() {
    std::error_code ec;
    return Engine::AtomicFile::CreateFolders(Folder(), ec);
}

// Looks at the bare number and not at the error category, so it expects errno values. The
// file_exists code that WriteDevice sets for a kept copy equals EEXIST and comes out as InTheWay.
SaveProblem SaveProblemOf(const std::error_code& code) {
    switch (code.value()) {
        case 0:
            return SaveProblem::None;
        case ENOSPC:
        case EDQUOT:
            return SaveProblem::DiskFull;
        case EROFS:
            return SaveProblem::ReadOnly;
        case EACCES:
        case EPERM:
            return SaveProblem::NoPermission;
        case EISDIR:
        case ENOTDIR:
        case EEXIST:
        case ENOTEMPTY:
            return SaveProblem::InTheWay;
        default:
            return SaveProblem::Other;
    }
}

// Tuples compare from left to right, so a later measure counts only when all earlier ones are
// equal: 10 trophy points with no coins beat 9 points with 500 coins.
int DeviceProfile::CompareProgress(const PlayerData& a, const PlayerData& b) {
    const auto measure = [](const PlayerData& p) {
        long long trophies = 0;
        for (const TrophyProgress& t : p.TrophyStats)
            trophies += t.Progress;
        // A club counts one for itself plus its level, so an upgraded club outweighs a new one.
        // Two trails, a club at level 3 and an upgrade at level 2 give 2 + 4 + 2 = 8.
        long long owned = static_cast<long long>(p.OwnedBallTrails.size());
        for (const GolfClubData& club : p.OwnedClubs)
            owned += 1 + club.Level;
        for (const Upgrade& upgrade : p.Upgrades)
            owned += upgrade.Level;
        return std::tuple(trophies, p.LongestDrive, p.Coins, owned);
    };
    const auto ma = measure(a);
    const auto mb = measure(b);
    return ma < mb ? -1 : (mb < ma ? 1 : 0);
}

std::optional<PlayerData> DeviceProfile::Read() {
    // The writer thread must be idle first: it works in the same folders, and _keep has no lock.
    FinishWrites();
    EnsureFolder();
    for (const fs::path& folder : {Folder(), Folder() / "Staging", BackupFile().parent_path()})
        Engine::AtomicFile::RemoveStaleTemporaries(folder);
    _keptAsideUnread = false;

    std::optional<Copy> device;
    std::optional<Copy> backup;
    const Outcome deviceOutcome = ReadOurs(File(), device);
    // Without a key nothing can be said about the copy, so stop here, before anything is moved or
    // written.
    if (deviceOutcome == Outcome::NoKey) return std::nullopt;
    const Outcome backupOutcome = ReadOurs(BackupFile(), backup);
    if (backupOutcome == Outcome::NoKey) return std::nullopt;
    const bool movedAside =
        deviceOutcome == Outcome::MovedAside || backupOutcome == Outcome::MovedAside;

    std::optional<Copy> chosen;
    bool inPlace = false;  // the chosen copy is the device copy itself
    if (device) {
        chosen = std::move(device);
        inPlace = true;
        // A newer save of the same profile in the backup: the device copy could not be
        // replaced then, and holds nothing the backup lacks.
        if (backup && backup->player.UniqueId == chosen->player.UniqueId &&
            backup->player.TimeStamp.CompareInstant(chosen->player.TimeStamp) > 0) {
            Engine::Log::Warning(std::string(LogPrefix) +
                                 "the backup is newer than the device copy; using it");
            chosen = std::move(backup);
            inPlace = false;
        }
    } else if (deviceOutcome == Outcome::Missing || deviceOutcome == Outcome::MovedAside) {
        // This may be empty as well, in which case the newest stray wins without a comparison.
        chosen = std::move(backup);
        // Strays are looked for even when the backup reads well, but must be strictly newer to
        // win; at equal times the backup stays.
        std::optional<Copy> stray = NewestStray();
        if (stray &&
            (!chosen || stray->player.TimeStamp.CompareInstant(chosen->player.TimeStamp) > 0)) {
            // The backup is about to mirror another file: keep it rather than overwrite it.
            if (chosen) MoveAside(BackupFile(), "is older than " + stray->file.string(), true);
            chosen = std::move(stray);
        }
    } else {
        // The device copy is there but cannot be read or moved: play on the backup without
        // replacing anything.
        chosen = std::move(backup);
    }

    // With nothing chosen yet, a readable copy kept aside is enough, whatever its progress. When
    // the device copy is in _keep, its place cannot be freed and the kept copy stays where it is.
    std::optional<Copy> kept = NewestKeptAside(chosen ? &chosen->player : nullptr);
    if (kept && !_keep.contains(File())) {
        // What it replaces goes aside first, so nothing is overwritten.
        std::error_code ec;
        const std::string reason = "was replaced by " + kept->file.string() + ", which reads again";
        const bool deviceClear =
            !fs::is_regular_file(File(), ec) || MoveAside(File(), reason, true);
        // A backup that already holds the very same bytes may stay, since writing them again loses
        // nothing.
        std::string backupBytes;
        const bool backupClear =
            !fs::is_regular_file(BackupFile(), ec) ||
            (Engine::AtomicFile::Read(BackupFile(), backupBytes) && backupBytes == kept->bytes) ||
            MoveAside(BackupFile(), reason, true);
        if (deviceClear && backupClear) {
            Engine::Log::Warning(std::string(LogPrefix) + "brought back " + kept->file.string());
            chosen = std::move(kept);
            inPlace = false;
        }
    }
    // The flag is set only when this start moved something aside, so a new player with empty
    // folders is not told of lost progress.
    if (!chosen) {
        _keptAsideUnread = movedAside;
        return std::nullopt;
    }
    if (!inPlace) PutInPlace(*chosen);
    return std::move(chosen->player);
}

// Changes nothing on disk, so it can be tried on files that are not ours to move. `copy` is filled
// only when the outcome is Good.
DeviceProfile::Outcome DeviceProfile::Decode(const fs::path& file, std::optional<Copy>& copy,
                                             std::string& reason) {
    copy.reset();
    std::error_code ec;
    // A folder or other special file under this name counts as Missing too, not just an absent
    // one.
    if (!fs::is_regular_file(file, ec)) return Outcome::Missing;
    const std::uintmax_t size = fs::file_size(file, ec);
    // The size is checked before the read, so an oversized file never reaches memory. A file of
    // exactly 16 MiB (16 << 20 = 16777216 bytes) still passes.
    if (ec || size > MaxProfileBytes) {
        reason = "is too large to be a profile";
        return Outcome::Bad;
    }
    Copy read{file, {}, {}};
    if (!Engine::AtomicFile::Read(file, read.bytes)) return Outcome::Unreadable;
    DecodeFailure failure = DecodeFailure::None;
    std::optional<PlayerData> player = DecodeProfile(read.bytes, &failure, &reason);
    // Must come before the test for an empty player: a missing key would otherwise look like Bad,
    // and ReadOurs would move a good profile aside.
    if (failure == DecodeFailure::NoKey) return Outcome::NoKey;
    if (!player) return Outcome::Bad;
    read.player = std::move(*player);
    copy = std::move(read);
    return Outcome::Good;
}

DeviceProfile::Outcome DeviceProfile::ReadOurs(const fs::path& file, std::optional<Copy>& copy) {
    std::string reason;
    const Outcome outcome = Decode(file, copy, reason);
    switch (outcome) {
        case Outcome::Unreadable:
            // Unreadable now (permissions, I/O): leave it where it is for the next start.
            Engine::Log::Error(std::string(LogPrefix) + "cannot read " + file.string());
            // From now on WriteDevice and WriteBackup must move this file aside before they can
            // write to its place.
            _keep.insert(file);
            return outcome;
        case Outcome::NoKey:
            Engine::Log::Error(std::string(LogPrefix) + "cannot read " + file.string() + ": " +
                               reason);
            return outcome;
        case Outcome::Bad:
            // When the move fails, MoveAside has already entered the file in _keep, so Bad needs
            // no further step here.
            return MoveAside(file, reason) ? Outcome::MovedAside : Outcome::Bad;
        default:
            return outcome;
    }
}

// Looks only at the folder itself, not at its subfolders, so the backup, staged and kept-aside
// files are not candidates. Files that do not decode are skipped and left untouched; a folder that
// cannot be listed gives none.
std::optional<DeviceProfile::Copy> DeviceProfile::NewestStray() {
    std::optional<Copy> newest;
    std::error_code ec;
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        // The name, not the whole path: a data folder whose path holds ".byte" must not make
        // every file a candidate.
        const std::string name = it->path().filename().string();
        // The extension may stand anywhere in the name, so "Player.byte.old" is a candidate too.
        if (it->path() == File() ||
            name.find(TallowmereConstants::BYTE_EXTENSION) == std::string::npos)
            continue;
        std::optional<Copy> copy;
        std::string reason;
        if (Decode(it->path(), copy, reason) != Outcome::Good) continue;
        const int order =
            newest ? copy->player.TimeStamp.CompareInstant(newest->player.TimeStamp) : 1;
        // Equal times go by name, so the choice does not depend on the folder's order.
        if (order > 0 || (order == 0 && copy->file < newest->file)) newest = std::move(copy);
    }
    if (newest)
        Engine::Log::Warning(std::string(LogPrefix) + "no device copy; using " +
                             newest->file.string());
    return newest;
}

// Progress only decides who may take part; among those, time decides. If `than` has 5 trophy
// points, a copy with 8 and a later time beats one with 20 and an earlier time.
std::optional<DeviceProfile::Copy> DeviceProfile::NewestKeptAside(const PlayerData* than) {
    std::optional<Copy> newest;
    std::error_code ec;
    for (fs::directory_iterator it(UnreadableFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Copies that lost to another carry this mark. Without the skip, one with more progress
        // than the winner would come back at the next start and undo that choice.
        if (it->path().filename().string().find(ReplacedMark) != std::string::npos) continue;
        std::optional<Copy> copy;
        std::string reason;
        if (Decode(it->path(), copy, reason) != Outcome::Good) continue;
        if (than && CompareProgress(copy->player, *than) <= 0) continue;
        const int order =
            newest ? copy->player.TimeStamp.CompareInstant(newest->player.TimeStamp) : 1;
        if (order > 0 || (order == 0 && copy->file < newest->file)) newest = std::move(copy);
    }
    return newest;
}

// A backup or stray used as the source stays where it is; only a copy from UnreadableFolder() is
// removed afterwards.
void DeviceProfile::PutInPlace(const Copy& copy) {
    // In place, the next start reads it directly.
    if (_keep.contains(File())) return;
    WriteBytes(copy.bytes);
    // A copy brought back from aside leaves once it is safe in place.
    if (copy.file.parent_path() != UnreadableFolder()) return;
    // The result of WriteBytes speaks only for the device copy, so both files are read back. One
    // of them holding the exact bytes is enough to let the kept-aside file go; otherwise it stays
    // for the next start.
    std::string bytes;
    const auto holds = [&](const fs::path& file) {
        return Engine::AtomicFile::Read(file, bytes) && bytes == copy.bytes;
    };
    if (!holds(File()) && !holds(BackupFile())) return;
    std::error_code ec;
    fs::remove(copy.file, ec);
    Engine::AtomicFile::SyncFolder(UnreadableFolder());
}

// Renames rather than copies, so it also works on contents that cannot be decoded. On failure the
// file stays and its path enters _keep.
bool DeviceProfile::MoveAside(const fs::path& file, const std::string& reason, bool readable) {
    std::error_code ec;
    Engine::AtomicFile::CreateFolders(UnreadableFolder(), ec);
    // Gives "Player.byte.20250314T101500Z", or "Player.byte.replaced.20250314T101500Z" for a
    // readable copy.
    const std::string base = file.filename().string() + (readable ? ReplacedMark : ".") + Stamp();
    // A rename can silently replace an existing file, so a taken name gets ".1", then ".2" and so
    // on until one is free.
    fs::path target = UnreadableFolder() / base;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = UnreadableFolder() / (base + "." + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        _keep.insert(file);
        Engine::Log::Error(std::string(LogPrefix) + "the profile copy " + file.string() + " " +
                           reason + ", and it cannot be moved aside (" + ec.message() +
                           "); it is kept and will not be replaced");
        return false;
    }
    // The place is free again, so later saves may write there.
    _keep.erase(file);
    // The rename changed an entry in both folders, so both are synced.
    Engine::AtomicFile::SyncFolder(file.parent_path());
    Engine::AtomicFile::SyncFolder(UnreadableFolder());
    Engine::Log::Warning(std::string(LogPrefix) + "the profile copy " + file.string() + " " +
                         reason + "; moved it to " + target.string());
    return true;
}

// Works on bytes, so the losing copy need not be a file on this device. With origin "cloud" the
// name becomes "Player.byte.replaced.cloud." and the stamp, and NewestKeptAside skips it by that
// mark.
bool DeviceProfile::KeepAside(const std::string& bytes, const std::string& origin) {
    const std::string base = FileName() + ReplacedMark + origin + "." + Stamp();
    std::error_code ec;
    fs::path target = UnreadableFolder() / base;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = UnreadableFolder() / (base + "." + std::to_string(n));
    std::string problem;
    if (!Engine::AtomicFile::Write(target, bytes, &problem)) {
        Engine::Log::Error(std::string(LogPrefix) + "cannot keep the " + origin +
                           " copy aside: " + problem);
        return false;
    }
    Engine::Log::Warning(std::string(LogPrefix) + "the " + origin +
                         " copy gave way to a newer one; kept it in " + target.string());
    return true;
}

// Only a failure sets _saveProblem here; after a success WriteNow sets it, once the bytes have
// been tried on disk.
std::optional<std::string> DeviceProfile::Encode(const PlayerData& player, std::string* error) {
    std::string problem;
    auto bytes = EncodeProfile(player, &problem);
    if (!bytes) {
        _saveProblem = SaveProblem::Other;
        if (error) *error = problem;
    }
    return bytes;
}

bool DeviceProfile::Write(const PlayerData& player, std::string* error) {
    const auto bytes = Encode(player, error);
    // When encoding fails nothing is written, so the copies on disk stay as they were.
    return bytes && WriteBytes(*bytes, error);
}

bool DeviceProfile::WriteLater(const PlayerData& player, std::string* error) {
    // Encoding now fixes the contents: changes to `player` after this call do not reach the queued
    // save.
    auto bytes = Encode(player, error);
    if (!bytes) return false;
    if (!_writer) _writer = std::make_unique<Engine::SaveQueue>();
    // The task owns its bytes but holds only a pointer to this object, which must therefore stay
    // at its address and outlive the queue.
    _writer->Submit([this, bytes = std::move(*bytes)] {
        std::string failure;
        // WriteNow and not WriteBytes, whose FinishWrites would make the writer thread wait for
        // itself.
        if (!WriteNow(bytes, &failure))
            Engine::Log::Error(std::string(LogPrefix) + "the profile was not saved: " + failure);
    });
    return true;
}

void DeviceProfile::FinishWrites() {
    if (_writer) _writer->Finish();
}

bool DeviceProfile::WriteBytes(const std::string& bytes, std::string* error) {
    // An older queued save could otherwise finish after this one and overwrite it.
    FinishWrites();
    return WriteNow(bytes, error);
}

bool DeviceProfile::WriteNow(const std::string& bytes, std::string* error) {
    std::error_code code;
    std::string problem;
    const bool written = WriteDevice(bytes, problem, code);
    // Whatever became of the device copy: a save that cannot replace it still leaves the
    // progress in the backup, which the next start prefers when it is newer.
    WriteBackup(bytes);
    // Follows the device copy alone; a failed backup is logged but does not count as a failed
    // save.
    _saveProblem = written ? SaveProblem::None : SaveProblemOf(code);
    if (!written && error) *error = problem;
    return written;
}

bool DeviceProfile::WriteDevice(const std::string& bytes, std::string& problem,
                                std::error_code& code) {
    if (!Engine::AtomicFile::CreateFolders(Folder(), code)) {
        problem = "cannot create " + Folder().string() + ": " + code.message();
        return false;
    }
    // An unreadable copy that could not be moved aside is the player's data: try once more,
    // and refuse to replace it while it stays.
    std::error_code ec;
    // When the kept file has vanished in the meantime there is nothing left to protect, and the
    // save goes ahead.
    if (_keep.contains(File()) && fs::exists(File(), ec) &&
        !MoveAside(File(), "could not be read earlier")) {
        problem = File().string() + " is kept because it could not be moved aside";
        code = std::make_error_code(std::errc::file_exists);
        return false;
    }
    // Staged in a subfolder, so a temporary file is never taken for the device copy.
    const fs::path staged = Folder() / "Staging" / FileName();
    if (!Engine::AtomicFile::Write(staged, bytes, &problem, &code)) return false;
    // The new file is complete before it takes the place of the old one, so a failure up to here
    // leaves the old device copy whole.
    fs::rename(staged, File(), code);
    if (code) {
        problem = "cannot replace " + File().string() + ": " + code.message();
        return false;
    }
    Engine::AtomicFile::SyncFolder(Folder());
    return true;
}

// Written without the staging step, since NewestStray does not look into the backup's folder and
// cannot mistake a temporary there for a profile.
void DeviceProfile::WriteBackup(const std::string& bytes) {
    std::error_code ec;
    if (_keep.contains(BackupFile()) && fs::exists(BackupFile(), ec) &&
        !MoveAside(BackupFile(), "could not be read earlier"))
        return;
    std::string problem;
    if (!Engine::AtomicFile::Write(BackupFile(), bytes, &problem))
        Engine::Log::Warning(std::string(LogPrefix) + "cannot write the backup: " + problem);
}

}  // namespace Gorsefield
