#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/AtomicFile.h"

namespace Engine::Paths {
namespace {

constexpr const char* kProbeLead = ".write-check-";

struct PathState {
    std::mutex mutex;
    std::optional<std::filesystem::path> data, content, config;
};

PathState& State() {
    static PathState state;
    return state;
}

std::filesystem::path Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Looks for `name` beside the executable, in its parents, then in an installed share folder,
// then in the source tree the build came from. An installed game (a share folder of its own
// beside its bin folder) never reaches into the tree it was built from, even for a folder it
// does not ship, such as the development settings.
std::filesystem::path Locate(const AppIdentity& app, const char* envName, const char* name,
                             const std::filesystem::path& builtIn) {
    if (auto e = Env((app.envPrefix + envName).c_str()); !e.empty()) return e;
    std::error_code ec;
    const std::filesystem::path share = std::filesystem::path("share") / app.name;
    for (auto dir = ExecutableFolder(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / name, ec)) return dir / name;
        if (std::filesystem::is_directory(dir / share, ec)) return dir / share / name;
        if (dir == dir.parent_path()) break;
    }
    return builtIn;
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    std::lock_guard lock(State().mutex);
    if (!State().data) {
        const std::string name = CurrentAppIdentity().name;
        if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
            State().data = xdg / name;
        } else if (auto home = Env("HOME"); !home.empty()) {
            State().data = home / ".local" / "share" / name;
        } else {
            State().data = std::filesystem::path(name + "-data");
        }
    }
    return *State().data;
}

void SetPersistentDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().data = path;
}

std::filesystem::path ContentPath() {
    std::lock_guard lock(State().mutex);
    if (!State().content) {
        const AppIdentity app = CurrentAppIdentity();
        State().content = Locate(app, "CONTENT_DIR", "content", app.sourceContent);
    }
    return *State().content;
}

void SetContentPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().content = path;
}

std::filesystem::path ConfigPath() {
    std::lock_guard lock(State().mutex);
    if (!State().config) {
        const AppIdentity app = CurrentAppIdentity();
        State().config = Locate(app, "CONFIG_DIR", "config", app.sourceConfig);
    }
    return *State().config;
}

void SetConfigPath(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().config = path;
}

void ResetToDefaults() {
    std::lock_guard lock(State().mutex);
    State().data.reset();
    State().content.reset();
    State().config.reset();
}

bool CanWritePersistentData() {
    const auto dir = PersistentDataPath();
    std::error_code ec;
    AtomicFile::CreateFolders(dir, ec);
    // Probes and temporaries of earlier runs that were killed (or found the disk full).
    AtomicFile::RemoveStaleProcessFiles(dir, kProbeLead, "");
    AtomicFile::RemoveStaleTemporaries(dir);
    const auto probe = dir / (std::string(kProbeLead) + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A full disk creates the file and then refuses its bytes, at once or (with delayed
    // allocation) only when they go to the disk: reserving a block asks for the space now,
    // without the wait of a flush. The probe goes either way.
    const bool written = ::write(fd, "ok", 2) == 2 && ::posix_fallocate(fd, 0, 4096) == 0;
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

}  // namespace Engine::Paths
