#pragma once

// What the file-reading fuzz targets share: the input written to a file of their own, so the
// game's real readers (bounds, checks and all) run on it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace FuzzInput {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("gorsefield-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// The readers log every refusal; at thousands of inputs a second that is only noise.
inline void QuietLog() {
    static const bool quiet = [] {
        Engine::Log::SetLevel(Engine::Log::Level::Off);
        return true;
    }();
    (void)quiet;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// `relative` under Folder(), holding exactly the input.
inline std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) {
    const auto file = Folder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    return file;
}

}  // namespace FuzzInput
