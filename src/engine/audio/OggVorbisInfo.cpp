#include "engine/audio/OggVorbisInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr std::size_t kPageHeader = 27;
// The largest Ogg page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;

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

}  // namespace

std::optional<OggVorbisInfo> ReadOggVorbisInfo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(kPageHeader + 1 + 30)) return std::nullopt;

    // The first page holds the identification header alone, in one segment.
    unsigned char first[kPageHeader + 1 + 30];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(first), sizeof first)) return std::nullopt;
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

    // The last page of the stream carries the end-of-stream flag and the total length.
    const std::streamoff tailSize = std::min<std::streamoff>(size, kMaxPage);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    in.seekg(size - tailSize);
    if (!in.read(reinterpret_cast<char*>(tail.data()), tailSize)) return std::nullopt;
    for (std::size_t at = tail.size() - kPageHeader; at-- > 0;) {
        const unsigned char* page = &tail[at];
        if (!IsPage(page) || Le32(page + 14) != serial) continue;
        const std::size_t segments = page[26];
        if (at + kPageHeader + segments > tail.size()) continue;
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s)
            body += page[kPageHeader + s];
        // Only a page that ends exactly at the end of the file is the last one.
        if (at + kPageHeader + segments + body != tail.size()) continue;
        if ((page[5] & 0x04) == 0) return std::nullopt;
        const std::uint64_t granule = Le64(page + 6);
        if (granule == 0 || granule == ~std::uint64_t{0}) return std::nullopt;
        info.frames = granule;
        return info;
    }
    return std::nullopt;
}

}  // namespace Engine
