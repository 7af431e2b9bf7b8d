/*
 * Checks that a bounded read accepts regular files up to a byte cap and refuses the rest with a
 * distinct reason. The first test lays out one file of each kind in a scratch folder and runs them
 * through a table; the second reads a device directly with the default cap.
 */
#include "engine/platform/BoundedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

using Testing::ScratchDir;
using Failure = BoundedFile::Failure;

TEST(BoundedFile, ReadsOnlyRegularFilesUpToTheCapAndNeverWaits) {
    const ScratchDir dir("bounded");
    dir.Write("small.txt", "12345");
    // These two sit on either side of the cap of 64: exactly 64 bytes passes, 65 is too large.
    dir.Write("exact.txt", std::string(64, 'x'));
    dir.Write("over.txt", std::string(65, 'x'));
    std::filesystem::create_symlink(dir / "small.txt", dir / "link-in.txt");
    // A link is judged by its target, so this one counts as a device, while the link to small.txt
    // reads normally.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.txt");

    struct Case {
        const char* name;
        Failure failure;
        std::size_t bytes;
    } cases[] = {
        {"small.txt", Failure::None, 5},        {"exact.txt", Failure::None, 64},
        {"link-in.txt", Failure::None, 5},      {"over.txt", Failure::TooLarge, 0},
        {"zero.txt", Failure::NotRegular, 0},   {"fifo.txt", Failure::NotRegular, 0},
        {"folder.txt", Failure::NotRegular, 0}, {"missing.txt", Failure::Missing, 0},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases) {
        // Filled beforehand so that a failed read must empty it; the table expects 0 bytes there.
        std::string bytes = "left over";
        const auto read = BoundedFile::Read(dir / c.name, bytes, 64);
        EXPECT_EQ(read.failure, c.failure) << c.name << ": " << read.error;
        EXPECT_EQ(bytes.size(), c.bytes) << c.name;
        if (c.failure != Failure::None) {
            // Position 0 means the message starts with the file's path.
            EXPECT_EQ(read.error.find((dir / c.name).string()), 0u) << read.error;
        }
    }
    // A FIFO with no writer would block a plain open for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(BoundedFile, ADeviceFileIsRefusedWithoutReadingIt) {
    std::string bytes;
    EXPECT_EQ(BoundedFile::Read("/dev/full", bytes).failure, Failure::NotRegular);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace Engine
