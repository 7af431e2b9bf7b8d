#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace Engine::Testing {

// A folder of the running test's own under the test temporary folder: emptied first, removed
// afterwards. The process id keeps the same test run from two build trees at once apart.
class ScratchDir {
public:
    explicit ScratchDir(std::string_view prefix)
        : dir_(std::filesystem::path(::testing::TempDir()) /
               (std::string(prefix) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return dir_ / rel; }
    // Writes `bytes` exactly, making folders on the way.
    std::filesystem::path Write(const std::filesystem::path& rel, std::string_view bytes) const {
        const auto file = dir_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path dir_;
};

// Text nested `levels` deep in arrays: "[[[...]]]".
inline std::string NestedArrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

}  // namespace Engine::Testing
