#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::AtomicFile {

// Replaces `file` so that a crash at any moment leaves either the old or the new contents:
// write a temporary file in the same folder, flush it to disk, rename it over the target,
// flush the folder. Creates missing folders. On failure the old file is untouched and
// `error` says why.
bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// The whole file, or false when it cannot be read.
bool Read(const std::filesystem::path& file, std::string& bytes);

}  // namespace Engine::AtomicFile
