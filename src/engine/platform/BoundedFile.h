#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Reading a file the player (or anyone with the folder) may have replaced: only a regular file
// (after following symlinks), never more than `maxBytes`, and never waiting on a pipe or a
// device, so a hostile file can neither hang start-up nor fill memory.
namespace Engine::BoundedFile {

// Two megabytes: ten times the largest text the game ships, far below what would hurt.
inline constexpr std::size_t kDefaultMaxBytes = std::size_t{2} << 20;

enum class Failure { None, Missing, NotRegular, TooLarge, Unreadable };

struct Result {
    Failure failure = Failure::None;
    std::string error;  // "<file>: <why>", empty when read
    explicit operator bool() const { return failure == Failure::None; }
};

// The whole file into `bytes`; on failure `bytes` is left empty.
Result Read(const std::filesystem::path& file, std::string& bytes,
            std::size_t maxBytes = kDefaultMaxBytes);

}  // namespace Engine::BoundedFile
