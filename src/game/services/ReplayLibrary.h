#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Gorsefield {

// One recorded drive: "<id>.mp4" with its thumbnail "<id>.png" and this record "<id>.json".
struct ReplayRecord {
    int id = 0;
    std::string club;
    float distanceYards = 0.0f;
    std::int64_t recordedAtMs = 0;  // Unix milliseconds, UTC
    double durationSeconds = 0.0;
    std::int64_t droppedFrames = 0;
    std::uintmax_t bytes = 0;
};

// The folder of recorded drives. Only whole recordings are listed: a video without its record
// (or the reverse) is a leftover and goes at the next prune.
class ReplayLibrary {
public:
    static constexpr std::size_t kKeepCount = 20;
    static constexpr std::uintmax_t kKeepBytes = 500ull * 1024 * 1024;

    explicit ReplayLibrary(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path VideoFile(int id) const;
    std::filesystem::path ThumbnailFile(int id) const;

    // Newest first.
    std::vector<ReplayRecord> List() const;
    std::optional<ReplayRecord> Find(int id) const;
    // One more than the highest id in the folder.
    int NextId() const;
    bool Write(const ReplayRecord& record) const;
    bool Remove(int id) const;
    // Keeps the newest `keepCount` that fit in `keepBytes` together, never removing `spare`;
    // returns the ids removed.
    std::vector<int> Prune(int spare = -1, std::size_t keepCount = kKeepCount,
                           std::uintmax_t keepBytes = kKeepBytes) const;
    // Copies the video to `videos`/Gorsefield/ under a name made of its club and date; the
    // copy is whole or absent. The file made, or empty.
    std::filesystem::path SaveTo(int id, const std::filesystem::path& videos,
                                 std::string& error) const;

private:
    std::filesystem::path folder_;
};

// The player's videos folder: $XDG_VIDEOS_DIR, the "XDG_VIDEOS_DIR" line of
// user-dirs.dirs, else ~/Videos.
std::filesystem::path VideosFolder();

}  // namespace Gorsefield
