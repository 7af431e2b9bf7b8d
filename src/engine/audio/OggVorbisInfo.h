#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// What an Ogg Vorbis file holds, read from its first and last pages alone: opening it with a
// decoder builds every codebook first, which cost most of the game's start-up for sounds that
// are mostly never played.
struct OggVorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frames = 0;  // the last page's granule position
};
// None when the file is not a single plain Ogg Vorbis stream this can read (the caller asks
// the decoder instead).
std::optional<OggVorbisInfo> ReadOggVorbisInfo(const std::filesystem::path& file);

}  // namespace Engine
