#include "engine/audio/OggVorbisInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t kPageHeader = 27;
// The largest Ogg page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;
// What the last page nearly always fits in.
constexpr std::size_t kShortTail = 4096;

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
std::uint64_t Le64(const unsigned char* p) {
    return std::uint64_t{Le32(p)} | (std::uint64_t{Le32(p + 4)} << 32);
}
bool IsPage(const unsigned char* p) {
    return std::memcmp(p, "OggS", 4) == 0 && p[4] == 0;
}

// The last page whose start lies in `tail` (the file's last bytes) and that ends exactly at
// the end of the file; nullopt when none does. Pages are tried from the end backwards, so a
// shorter tail decides the same as a longer one whenever it decides at all.
std::optional<std::optional<OggVorbisInfo>> LastPage(const std::vector<unsigned char>& tail,
                                                     std::size_t filled, std::uint32_t serial,
                                                     OggVorbisInfo info) {
    for (std::size_t at = filled - kPageHeader; at-- > 0;) {
        const unsigned char* page = &tail[at];
        if (!IsPage(page) || Le32(page + 14) != serial) continue;
        const std::size_t segments = page[26];
        if (at + kPageHeader + segments > filled) continue;
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += page[kPageHeader + s];
        // Only a page that ends exactly at the end of the file is the last one.
        if (at + kPageHeader + segments + body != filled) continue;
        if ((page[5] & 0x04) == 0) return std::optional<OggVorbisInfo>{};
        const std::uint64_t granule = Le64(page + 6);
        if (granule == 0 || granule == ~std::uint64_t{0}) return std::optional<OggVorbisInfo>{};
        info.frames = granule;
        return std::optional<OggVorbisInfo>{info};
    }
    return std::nullopt;
}

// Reads exactly `size` bytes at `offset`; false on an error or a short file.
bool ReadAt(int fd, unsigned char* to, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, to, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<OggVorbisInfo> ReadOggVorbisInfo(const std::filesystem::path& file) {
    // Plain descriptor reads: a stream's buffer, locale and seeks cost more than the few
    // bytes read, for each of the sound list's clips at start-up.
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size < kPageHeader + 1 + 30) return std::nullopt;
    // The first page holds the identification header alone, in one segment.
    unsigned char first[kPageHeader + 1 + 30];
    if (!ReadAt(in.fd, first, sizeof first, 0)) return std::nullopt;
    if (!IsPage(first) || (first[5] & 0x02) == 0 || first[26] != 1 || first[27] != 30)
        return std::nullopt;
    const unsigned char* id = first + kPageHeader + 1;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0)
        return std::nullopt;
    OggVorbisInfo info;
    info.channels = id[11];
    const std::uint32_t rate = Le32(id + 12);
    const std::uint32_t serial = Le32(first + 14);
    if (info.channels < 1 || rate == 0 || rate > 1'000'000 || (id[29] & 1) == 0)
        return std::nullopt;
    info.sampleRate = static_cast<int>(rate);
    // The last page of the stream carries the end-of-stream flag and the total length. It is
    // nearly always small: the last few kilobytes first, the largest page's worth only when
    // no page starting in them ends the file.
    std::vector<unsigned char> tail;
    for (const std::size_t want : {kShortTail, kMaxPage}) {
        const std::size_t tailSize = std::min(size, want);
        if (tailSize <= tail.size()) break;
        tail.resize(tailSize);
        if (!ReadAt(in.fd, tail.data(), tailSize, static_cast<off_t>(size - tailSize)))
            return std::nullopt;
        if (auto decided = LastPage(tail, tailSize, serial, info)) return *decided;
    }
    return std::nullopt;
}

}  // namespace Engine
