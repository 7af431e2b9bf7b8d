/*
 * Keeps recorded drives as numbered files in one folder, with no index beside them: each query
 * reads the folder again, so the files themselves are the only state. A drive counts as whole when
 * its JSON record parses, carries the id of its file name and has a video next to it. List applies
 * that test, and Prune builds on it, first to choose what to keep by count and size, then to clear
 * files that belong to no whole drive. SaveTo copies one video out to the folder VideosFolder
 * finds.
 */
#include "game/services/ReplayLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace Gorsefield {

namespace fs = std::filesystem;

namespace {

// Looks at the stem alone, so "12.json", "12.mp4" and "12.png" all give 12, while "12.mp4.part"
// gives nothing. Nine digits at most keep the number within an int, so atoi cannot overflow.
std::optional<int> IdOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    if (stem.empty() || stem.size() > 9 ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(stem.c_str());
}

std::optional<ReplayRecord> ReadRecord(const fs::path& file, const fs::path& video) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or damaged file parses to a discarded value, which is
    // not an object and is turned away below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    std::error_code ec;
    // The size is measured from the video rather than stored, and a video that cannot be measured
    // rules the record out.
    const auto bytes = fs::file_size(video, ec);
    if (ec) return std::nullopt;
    ReplayRecord r;
    r.id = j.value("id", -1);
    r.club = j.value("club", std::string{});
    r.distanceYards = j.value("distance_yards", 0.0f);
    r.recordedAtMs = j.value("recorded_at_ms", std::int64_t{0});
    r.durationSeconds = j.value("duration_seconds", 0.0);
    r.droppedFrames = j.value("dropped_frames", std::int64_t{0});
    r.bytes = bytes;
    // A record renamed or copied to another number is refused. A missing "id" reads as -1, which
    // no file name can give.
    if (IdOf(file) != r.id) return std::nullopt;
    return r;
}

// Works byte by byte: "7 Iron" becomes "7-Iron". The cast matters because isalnum is undefined for
// negative char values.
std::string SafeName(const std::string& text) {
    std::string out;
    for (char c : text)
        out += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '-';
    return out.empty() ? "drive" : out;
}

}  // namespace

ReplayLibrary::ReplayLibrary(fs::path folder) : folder_(std::move(folder)) {}

fs::path ReplayLibrary::VideoFile(int id) const {
    return folder_ / (std::to_string(id) + ".mp4");
}

fs::path ReplayLibrary::ThumbnailFile(int id) const {
    return folder_ / (std::to_string(id) + ".png");
}

std::vector<ReplayRecord> ReplayLibrary::List() const {
    std::vector<ReplayRecord> out;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.path().extension() != ".json") continue;
        const auto id = IdOf(entry.path());
        if (!id) continue;
        if (auto r = ReadRecord(entry.path(), VideoFile(*id))) out.push_back(*r);
    }
    std::sort(out.begin(), out.end(), [](const ReplayRecord& a, const ReplayRecord& b) {
        // Equal times fall back to the higher id, so the order is the same on each call. Prune
        // relies on newest first.
        return a.recordedAtMs != b.recordedAtMs ? a.recordedAtMs > b.recordedAtMs : a.id > b.id;
    });
    return out;
}

std::optional<ReplayRecord> ReplayLibrary::Find(int id) const {
    return ReadRecord(folder_ / (std::to_string(id) + ".json"), VideoFile(id));
}

// Files of any extension count, so a leftover "5.png" beside a whole drive 3 makes the next id 6
// and no new drive mixes with old files. An empty or absent folder gives 1.
int ReplayLibrary::NextId() const {
    int highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (const auto id = IdOf(entry.path())) highest = std::max(highest, *id);
    return highest + 1;
}

bool ReplayLibrary::Write(const ReplayRecord& r) const {
    const nlohmann::json j = {{"id", r.id},
                              {"club", r.club},
                              {"distance_yards", r.distanceYards},
                              {"recorded_at_ms", r.recordedAtMs},
                              {"duration_seconds", r.durationSeconds},
                              {"dropped_frames", r.droppedFrames}};
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return Engine::AtomicFile::Write(folder_ / (std::to_string(r.id) + ".json"), j.dump(2));
}

bool ReplayLibrary::Remove(int id) const {
    std::error_code ec;
    bool any = false;
    // The record goes first: if the removal stops halfway, what remains is a leftover for Prune
    // and no longer a listed drive. True means at least one file was deleted.
    for (const char* ext : {".json", ".mp4", ".png"})
        any |= fs::remove(folder_ / (std::to_string(id) + ext), ec);
    return any;
}

std::vector<int> ReplayLibrary::Prune(int spare, std::size_t keepCount,
                                      std::uintmax_t keepBytes) const {
    std::vector<int> removed;
    std::uintmax_t kept = 0;
    std::size_t count = 0;
    std::vector<int> whole;
    const std::vector<ReplayRecord> records = List();
    // The one spared takes its place among the kept first.
    for (const ReplayRecord& r : records)
        if (r.id == spare) {
            ++count;
            kept += r.bytes;
        }
    for (const ReplayRecord& r : records) {
        whole.push_back(r.id);
        if (r.id == spare) continue;
        // A drive that does not fit is removed, but the walk goes on, so a smaller, older one may
        // still stay. With a limit of 500 MB, drives of 300, 250 and 100 MB from newest to oldest
        // keep the first and third, 400 MB together.
        if (count < keepCount && kept + r.bytes <= keepBytes) {
            ++count;
            kept += r.bytes;
            continue;
        }
        Remove(r.id);
        removed.push_back(r.id);
    }
    // Leftovers of runs that never finished.
    std::error_code ec;
    // Each id is gathered once, since Remove takes all its files together. Ids in `whole` were
    // settled above, including those just removed. A record that cannot be read makes its video a
    // stray too, and strays are not among the returned ids.
    std::vector<int> stray;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        // A recording whose run was killed before it was finished.
        if (entry.path().extension() == ".part") {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
            continue;
        }
        const auto id = IdOf(entry.path());
        if (!id || *id == spare || std::find(whole.begin(), whole.end(), *id) != whole.end())
            continue;
        if (std::find(stray.begin(), stray.end(), *id) == stray.end()) stray.push_back(*id);
    }
    for (int id : stray)
        Remove(id);
    return removed;
}

fs::path ReplayLibrary::SaveTo(int id, const fs::path& videos, std::string& error) const {
    const auto record = Find(id);
    if (!record) {
        error = "no such replay";
        return {};
    }
    std::error_code ec;
    const fs::path folder = videos / "Gorsefield";
    fs::create_directories(folder, ec);
    const fs::path target =
        folder / ("drive-" + std::to_string(id) + "-" + SafeName(record->club) + ".mp4");
    fs::path partial = target;
    partial += ".part";
    // The copy grows under a ".part" name in the same folder and gets its real name only when
    // complete. Saving the same drive again replaces the earlier copy.
    fs::copy_file(VideoFile(id), partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, target, ec);
    if (ec) {
        // The message must be taken before the cleanup, which overwrites `ec`.
        error = ec.message();
        fs::remove(partial, ec);
        return {};
    }
    return target;
}

fs::path VideosFolder() {
    if (const char* v = std::getenv("XDG_VIDEOS_DIR"); v && *v) return v;
    const char* home = std::getenv("HOME");
    const fs::path homeDir = home ? home : ".";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && *config ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_VIDEOS_DIR=\"";
        // An empty line fails the prefix test first, so back() is not called on it.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Dropping six characters turns "$HOME/Clips" into "Clips". For a bare "$HOME" the minimum
        // keeps the start at 5, where substr gives an empty string; 6 would throw.
        if (value.rfind("$HOME", 0) == 0)
            return homeDir / value.substr(std::min<std::size_t>(6, value.size()));
        if (!value.empty() && value.front() == '/') return value;
    }
    return homeDir / "Videos";
}

}  // namespace Gorsefield
