/*
 * Reads a whole regular file into memory under a size cap. The checks run on the open descriptor,
 * not on the path, so the file examined is the one read even if the name is replaced meanwhile.
 * Bytes gather in a local buffer and reach the caller only after the end of the file, so each
 * failure leaves the output empty.
 */
#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Engine::BoundedFile {
namespace {

// Closes the descriptor on every way out of Read, the early failures included.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

Result Fail(Failure failure, const std::filesystem::path& file, const std::string& why) {
    return {failure, file.string() + ": " + why};
}

}  // namespace

Result Read(const std::filesystem::path& file, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting.
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (in.fd < 0) {
        const int e = errno;
        return Fail(e == ENOENT || e == ENOTDIR ? Failure::Missing : Failure::Unreadable, file,
                    std::strerror(e));
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return Fail(Failure::Unreadable, file, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(Failure::NotRegular, file, "not a regular file");
    const auto limit = std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Fail(Failure::TooLarge, file, "larger than " + limit);
    // The size may change while we read (a file still being written): stop one byte past the cap.
    std::string out(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        // With a size of 10 and a cap of 12, the buffer grows from 10 to 13 once full. End of file
        // then gives 10 bytes; three more arriving bytes fill it to 13, past the cap, and the read
        // fails.
        if (got == out.size()) {
            if (out.size() > maxBytes) return Fail(Failure::TooLarge, file, "larger than " + limit);
            out.resize(std::min(out.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(in.fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(Failure::Unreadable, file, std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Drops the unused tail, left by growing the buffer or by a file that shrank.
    out.resize(got);
    bytes = std::move(out);
    return {};
}

}  // namespace Engine::BoundedFile
