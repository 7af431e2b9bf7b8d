#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine::AtomicFile {
namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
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

}  // namespace

bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::create_directories(folder, ec);
    // The process id keeps two writers of one folder from sharing a temporary file; the
    // target's extension is left out so nothing that scans the folder by type picks it up.
    const std::filesystem::path temp =
        folder / ("." + file.stem().string() + "-" + std::to_string(::getpid()) + ".partial");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp.string());
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const bool failed = Fail(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return failed;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const bool failed = Fail(error, "cannot replace " + file.string());
        ::unlink(temp.c_str());
        return failed;
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Read(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

}  // namespace Engine::AtomicFile
