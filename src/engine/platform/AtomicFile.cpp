/*
 * Replaces files by writing a temporary beside the target and renaming it over, so a reader finds
 * the old or the new contents. Write and WriteUnflushed share one routine and differ only in
 * whether the file and its folder are flushed to disk. A temporary carries its writer's process id
 * in its name, because a writer that dies midway leaves it behind. The stale-file cleanup parses
 * that id, asks the system whether it is a running copy of this executable, and compares the
 * file's time with this process's start before removing it.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace Engine::AtomicFile {
namespace {

constexpr mode_t FileMode = 0600;
constexpr mode_t FolderMode = 0700;
constexpr std::string_view TempLead = ".";
constexpr std::string_view TempTail = ".partial";

// Takes errno before building any string, since allocation may change it. Call it straight after
// the failing system call; it returns false so that callers can pass the result on.
bool Fail(std::string* error, std::error_code* code, const std::string& what) {
    const int number = errno;
    if (error) *error = what + ": " + std::strerror(number);
    if (code) *code = std::error_code(number, std::generic_category());
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a
        // signal before any byte was written only means trying again.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ExecutableOf(const std::string& procEntry) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink(procEntry + "/exe", ec);
    return ec ? std::string() : exe.string();
}

// Another running copy of this program: the same executable behind a live process id.
bool IsLiveCopyOfUs(int pid) {
    // Signal 0 delivers nothing and only tests that the process exists. Any error but ESRCH, such
    // as a lack of permission, leaves the answer to the executable comparison.
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    const std::string mine = ExecutableOf("/proc/self");
    return !mine.empty() && ExecutableOf("/proc/" + std::to_string(pid)) == mine;
}

// When this process started, in seconds of the wall clock; none when /proc does not say.
std::optional<double> ProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name may hold blanks: fields are counted after its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skipping the parenthesis and the blank after it makes the first field read number 3, which
    // is why the count starts there. Field 22 is the start time in clock ticks since boot.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long ticks = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 22) {
            if (std::from_chars(field.data(), field.data() + field.size(), ticks).ec != std::errc())
                return std::nullopt;
            break;
        }
    }
    std::ifstream system("/proc/stat");
    for (std::string key; system >> key;) {
        if (key == "btime") {
            long long boot = 0;
            system >> boot;
            const long hz = ::sysconf(_SC_CLK_TCK);
            if (hz <= 0 || boot <= 0) return std::nullopt;
            // With a boot time of 1000, 250 ticks and 100 ticks a second, the start is 1002.5.
            return static_cast<double>(boot) + static_cast<double>(ticks) / static_cast<double>(hz);
        }
        system.ignore(1 << 16, '\n');
    }
    return std::nullopt;
}

bool OlderThanThisProcess(const std::filesystem::path& file) {
    // Worked out once per process, as the start time cannot change. When it or the file's time is
    // unknown the file counts as not older.
    static const std::optional<double> start = ProcessStart();
    struct stat st {};
    if (!start || ::lstat(file.c_str(), &st) != 0) return false;
    const double modified =
        static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
    return modified < *start;
}

bool Replace(const std::filesystem::path& file, std::string_view bytes, std::string* error,
             std::error_code* code, bool toDisk) {
    // A bare file name has no parent path; the temporary then goes to the current folder, on the
    // same file system as the target, which rename needs.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    CreateFolders(folder, ec);
    // The process id keeps two writers of one folder from sharing a temporary file; the
    // target's extension is left out so nothing that scans the folder by type picks it up.
    const std::filesystem::path temp =
        folder / (std::string(TempLead) + file.stem().string() + "-" + std::to_string(::getpid()) +
                  std::string(TempTail));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileMode);
    if (fd < 0) return Fail(error, code, "cannot create " + temp.string());
    // The umask may only take bits away, and a stale temporary may carry any mode.
    if (::fchmod(fd, FileMode) != 0 || !WriteAll(fd, bytes) || (toDisk && ::fsync(fd) != 0)) {
        // The error is captured before close and unlink, which may overwrite errno.
        const bool failed = Fail(error, code, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return failed;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const bool failed = Fail(error, code, "cannot replace " + file.string());
        ::unlink(temp.c_str());
        return failed;
    }
    if (toDisk) SyncFolder(folder);
    return true;
}

}  // namespace

bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error,
           std::error_code* code) {
    return Replace(file, bytes, error, code, true);
}

bool WriteUnflushed(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    return Replace(file, bytes, error, nullptr, false);
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

bool Read(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file sets the fail bit on s, not on in, so it still reads as a success with empty
    // bytes.
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

bool CreateFolders(const std::filesystem::path& folder, std::error_code& code) {
    code.clear();
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    // Parents are made first, by recursion. The root is its own parent, so the comparison ends the
    // climb there.
    if (const auto parent = folder.parent_path(); !parent.empty() && parent != folder)
        if (!CreateFolders(parent, code)) return false;
    if (::mkdir(folder.c_str(), FolderMode) == 0) {
        ::chmod(folder.c_str(), FolderMode);
        return true;
    }
    // Another process may have made it meanwhile.
    const int number = errno;
    if (std::filesystem::is_directory(folder, ec)) return true;
    // EEXIST here means that something other than a folder holds the name, which ENOTDIR says more
    // clearly.
    code = std::error_code(number == EEXIST ? ENOTDIR : number, std::generic_category());
    return false;
}

bool IsProcessFile(std::string_view name, std::string_view lead, std::string_view tail, int& pid) {
    if (name.size() <= lead.size() + tail.size() || !name.starts_with(lead) ||
        !name.ends_with(tail))
        return false;
    // For ".Player-4242.partial" with lead "." and tail ".partial", the middle is ".Player-4242"
    // and the digits after its last dash are "4242".
    const std::string_view middle = name.substr(0, name.size() - tail.size());
    const auto dash = middle.rfind('-');
    // The dash may be the last character of the lead itself, as in "run-42.log" with lead "run-",
    // but not an earlier one.
    if (dash == std::string_view::npos || dash + 1 < lead.size()) return false;
    const std::string_view digits = middle.substr(dash + 1);
    // Nine digits at most always fit an int.
    if (digits.empty() || digits.size() > 9) return false;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The whole run must be digits, so "12a" is refused, and so is id 0, which kill would take as
    // the caller's process group.
    return problem == std::errc() && end == digits.data() + digits.size() && pid > 0;
}

std::size_t RemoveStaleProcessFiles(const std::filesystem::path& folder, std::string_view lead,
                                    std::string_view tail) {
    std::size_t removed = 0;
    const int self = ::getpid();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        int pid = 0;
        if (!IsProcessFile(it->path().filename().string(), lead, tail, pid) || pid == self)
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // A live copy's file goes only if it was last modified before this process started; the id
        // may since have passed to a new process.
        if (IsLiveCopyOfUs(pid) && !OlderThanThisProcess(it->path())) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
    return RemoveStaleProcessFiles(folder, TempLead, TempTail);
}

}  // namespace Engine::AtomicFile
