#include "game/data/DeviceProfile.h"

#include <fcntl.h>
#include <unistd.h>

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

std::string FileName() {
    return std::string(TallowmereConstants::PLAYER_FILE) + TallowmereConstants::BYTE_EXTENSION;
}

void SyncFolder(const fs::path& folder) {
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// "20250314T101500Z"
std::string Stamp() {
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
    fs::create_directories(Folder(), ec);
    return fs::is_directory(Folder(), ec);
}

std::optional<PlayerData> DeviceProfile::Read() {
    EnsureFolder();
    std::optional<PlayerData> player;
    // Each pass either returns or moves a bad copy out of the folder, so this ends.
    while (const std::optional<fs::path> candidate = FirstCandidate()) {
        const Outcome outcome = ReadFile(*candidate, player);
        if (outcome == Outcome::Good || outcome == Outcome::NoKey) return player;
        if (outcome != Outcome::MovedAside) {
            _keep.insert(*candidate);
            break;
        }
    }

    // No device copy, or it was moved aside: fall back on the last good copy and put it back
    // in place, so the next start finds it without the detour.
    if (ReadFile(BackupFile(), player) != Outcome::Good) return std::nullopt;
    Engine::Log::Warning(std::string(LogPrefix) + "using the backup " + BackupFile().string());
    std::error_code ec;
    if (!fs::exists(File(), ec) && !_keep.contains(File())) {
        std::string bytes;
        if (Engine::AtomicFile::Read(BackupFile(), bytes)) WriteBytes(bytes);
    }
    return player;
}

std::optional<fs::path> DeviceProfile::FirstCandidate() {
    std::error_code ec;
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        // The name, not the whole path: a data folder whose path holds ".byte" must not make
        // every file a candidate.
        if (!it->is_regular_file(ec)) continue;
        if (it->path().filename().string().find(TallowmereConstants::BYTE_EXTENSION) ==
            std::string::npos)
            continue;
        return it->path();
    }
    return std::nullopt;
}

DeviceProfile::Outcome DeviceProfile::ReadFile(const fs::path& file,
                                               std::optional<PlayerData>& player) {
    player.reset();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Outcome::Missing;
    std::string bytes;
    std::string reason;
    DecodeFailure failure = DecodeFailure::None;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MaxProfileBytes) {
        reason = "is too large to be a profile";
        failure = DecodeFailure::Cipher;
    } else if (!Engine::AtomicFile::Read(file, bytes)) {
        // Unreadable now (permissions, I/O): leave it where it is for the next start.
        Engine::Log::Error(std::string(LogPrefix) + "cannot read " + file.string());
        return Outcome::Unreadable;
    } else {
        player = DecodeProfile(bytes, &failure, &reason);
    }
    if (failure == DecodeFailure::None) return Outcome::Good;
    if (failure == DecodeFailure::NoKey) {
        Engine::Log::Error(std::string(LogPrefix) + "cannot read " + file.string() + ": " + reason);
        return Outcome::NoKey;
    }
    return MoveAside(file, reason) ? Outcome::MovedAside : Outcome::Bad;
}

bool DeviceProfile::MoveAside(const fs::path& file, const std::string& reason) {
    std::error_code ec;
    fs::create_directories(UnreadableFolder(), ec);
    const std::string base = file.filename().string() + "." + Stamp();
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
    _keep.erase(file);
    SyncFolder(file.parent_path());
    SyncFolder(UnreadableFolder());
    Engine::Log::Warning(std::string(LogPrefix) + "the profile copy " + file.string() + " " +
                         reason + "; moved it to " + target.string());
    return true;
}

bool DeviceProfile::Write(const PlayerData& player, std::string* error) {
    std::string problem;
    auto bytes = EncodeProfile(player, &problem);
    if (!bytes) {
        if (error) *error = problem;
        return false;
    }
    return WriteBytes(*bytes, error);
}

bool DeviceProfile::WriteBytes(const std::string& bytes, std::string* error) {
    if (!EnsureFolder()) {
        if (error) *error = "cannot create " + Folder().string();
        return false;
    }
    // An unreadable copy that could not be moved aside is the player's data: try once more,
    // and refuse to replace it while it stays.
    if (_keep.contains(File()) && fs::exists(File()) &&
        !MoveAside(File(), "could not be read earlier")) {
        if (error) *error = File().string() + " is kept because it could not be moved aside";
        return false;
    }
    // Staged in a subfolder, so a temporary file is never taken for the device copy.
    const fs::path staged = Folder() / "Staging" / FileName();
    if (!Engine::AtomicFile::Write(staged, bytes, error)) return false;
    std::error_code ec;
    fs::rename(staged, File(), ec);
    if (ec) {
        if (error) *error = "cannot replace " + File().string() + ": " + ec.message();
        return false;
    }
    SyncFolder(Folder());
    std::string backupProblem;
    if (!Engine::AtomicFile::Write(BackupFile(), bytes, &backupProblem))
        Engine::Log::Warning(std::string(LogPrefix) + "cannot write the backup: " + backupProblem);
    return true;
}

}  // namespace Gorsefield
