/*
 * Filters each line by level, then sends it to the sink or, when none is set, to stderr, and also
 * to the log file if one is open. The four level functions go through Write, whose mutex also
 * guards changes to the level, file and sink. DefaultFile just works out a path; the file is
 * opened when a caller hands a path to OpenFile.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/AtomicFile.h"

namespace Engine::Log {
namespace {

// The one process-wide log; the worker threads of later systems may write to it too.
struct LogState {
    std::mutex mutex;
    Level level = Level::Info;
    std::ofstream file;
    std::function<void(Level, std::string_view)> sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
        case Level::Off:
            break;
    }
    return "";
}

}  // namespace

void Write(Level level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Levels compare by number: at Warning (2), Info (1) is dropped and Error (3) passes. Off (4)
    // is a threshold, not a level to write at.
    if (level < s.level || level == Level::Off) return;
    if (s.sink) {
        // Runs with the mutex held, so a sink must not call back into this log.
        s.sink(level, message);
    } else {
        // The view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << Prefix(level) << "] " << message << '\n';
        s.file.flush();
    }
}

void Debug(std::string_view m) {
    Write(Level::Debug, m);
}
void Info(std::string_view m) {
    Write(Level::Info, m);
}
void Warning(std::string_view m) {
    Write(Level::Warning, m);
}
void Error(std::string_view m) {
    Write(Level::Error, m);
}

void SetLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

Level GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool OpenFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file goes first.
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return true;
    // The log may quote the player's paths and services: owner-only, whatever the umask.
    std::error_code ec;
    AtomicFile::CreateFolders(file.parent_path(), ec);
    // A stream cannot choose permissions, so the descriptor creates the file; fchmod also narrows
    // one that already existed. If this fails, the stream's own open below still decides the
    // result.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    s.file.open(file, std::ios::app);
    return s.file.is_open();
}

std::filesystem::path DefaultFile() {
    const std::string name = CurrentAppIdentity().name;
    const std::filesystem::path file = std::filesystem::path(name) / (name + ".log");
    // A variable set to nothing counts as unset.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::filesystem::path(state) / file;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / file;
    return {};
}

void SetSink(std::function<void(Level, std::string_view)> sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

}  // namespace Engine::Log
