/*
 * Checks the folder of recorded drives, in which a recording consists of a video, a thumbnail and
 * a JSON record sharing one id. The tests write such files directly, along with stray and broken
 * ones, and then see what the library lists, prunes and exports. Everything lives in a scratch
 * directory. The last test covers the lookup of the desktop's videos folder, which depends on
 * environment variables and therefore restores them.
 */
#include "game/services/ReplayLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/ScratchDir.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// `library` takes its path from `dir`, so the scratch directory has to be declared first.
struct ReplayLibraryTest : ::testing::Test {
    Engine::Testing::ScratchDir dir{"replays"};
    ReplayLibrary library{dir / "Replays"};

    // A whole recording of `bytes` bytes made at `at` ms.
    void Add(int id, std::int64_t at, std::size_t bytes = 10, const std::string& club = "Birch") {
        // Needed on every call, because the pruning test deletes the whole folder between its
        // cases.
        fs::create_directories(library.Folder());
        // The stream is a temporary that closes at the end of the statement, so the full size is
        // on disk before the record is written. The size is not passed to Write.
        std::ofstream(library.VideoFile(id), std::ios::binary) << std::string(bytes, 'v');
        std::ofstream(library.ThumbnailFile(id)) << "png";
        ASSERT_TRUE(library.Write({.id = id,
                                   .club = club,
                                   .distanceYards = 100.5f,
                                   .recordedAtMs = at,
                                   .durationSeconds = 3.0}));
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const ReplayRecord& r : library.List())
            ids.push_back(r.id);
        return ids;
    }
};

TEST_F(ReplayLibraryTest, ListsWholeRecordingsNewestFirst) {
    Add(1, 1000);
    Add(2, 3000);
    Add(3, 2000);
    // A video without its record, a record without its video, and files of no drive.
    std::ofstream(library.VideoFile(9)) << "x";
    std::ofstream(library.Folder() / "8.json") << R"({"id": 8})";
    std::ofstream(library.Folder() / "notes.json") << "{}";
    std::ofstream(library.Folder() / "4.json") << "not json";
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 1}));
    // The stray video 9 is not listed, yet its number counts as taken: the next id is 10, so a new
    // recording cannot overwrite it.
    EXPECT_EQ(library.NextId(), 10);
    const auto record = library.Find(3);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->club, "Birch");
    EXPECT_FLOAT_EQ(record->distanceYards, 100.5f);
    // This is the size of the video file, as Add gave the record no byte count.
    EXPECT_EQ(record->bytes, 10u);
}

TEST_F(ReplayLibraryTest, PruneKeepsTheNewestByCountAndSizeAndSparesThePlayingOne) {
    struct Case {
        std::size_t keepCount;
        std::uintmax_t keepBytes;
        int spare;
        std::vector<int> kept;
    };
    // Each video is 10 bytes and a higher id is newer. Only videos count towards the size limit:
    // with their 3-byte thumbnails, recordings 5 and 4 would take 26 bytes and miss the limit of
    // 25.
    const std::vector<Case> cases = {
        {20, 500, -1, {5, 4, 3, 2, 1}},  // under both limits
        {3, 500, -1, {5, 4, 3}},         // by count
        {20, 25, -1, {5, 4}},            // by size: 3 would make 30 bytes
        {2, 500, 1, {5, 1}},             // the oldest is playing: it stays, counted
        {20, 5, -1, {}},                 // not even the newest fits
    };
    for (const Case& c : cases) {
        fs::remove_all(library.Folder());
        for (int id = 1; id <= 5; ++id)
            Add(id, id * 1000);
        // Neither leftover belongs to a whole recording. Both must go in every case, even when the
        // limits remove nothing.
        std::ofstream(library.VideoFile(7)) << "leftover";
        std::ofstream(library.Folder() / "6.mp4.part") << "killed while recording";
        library.Prune(c.spare, c.keepCount, c.keepBytes);
        EXPECT_EQ(Ids(), c.kept) << c.keepCount << " " << c.keepBytes;
        for (int id = 1; id <= 5; ++id) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), id) != c.kept.end();
            EXPECT_EQ(fs::exists(library.ThumbnailFile(id)), kept) << id;
        }
        EXPECT_FALSE(fs::exists(library.VideoFile(7)));
        EXPECT_FALSE(fs::exists(library.Folder() / "6.mp4.part"));
    }
}

TEST_F(ReplayLibraryTest, SavingCopiesTheVideoWholeUnderASafeName) {
    Add(4, 1000, 2048, "../Birch Driver/x");
    std::string error;
    const fs::path saved = library.SaveTo(4, dir / "Videos", error);
    ASSERT_FALSE(saved.empty()) << error;
    EXPECT_EQ(saved.parent_path(), dir / "Videos" / "Gorsefield");
    // Each character of the club that could form a path or a gap becomes a dash. "../" turns into
    // three, which follow the dash after the id, hence four in a row.
    EXPECT_EQ(saved.filename(), "drive-4----Birch-Driver-x.mp4");
    EXPECT_EQ(fs::file_size(saved), 2048u);
    // The finished video must be the only file there, with no partial copy beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(saved.parent_path()), {}), 1);
    // No recording 5 exists, so the path comes back empty and the reason is in `error`.
    EXPECT_TRUE(library.SaveTo(5, dir / "Videos", error).empty());
    EXPECT_FALSE(error.empty());
}

// Restores an environment variable when it goes.
struct KeptVariable {
    const char* name;
    // Empty means the variable was not set, which differs from being set to an empty text and is
    // restored by unsetting it.
    std::optional<std::string> value;
    explicit KeptVariable(const char* n) : name(n) {
        // The text is copied, since the pointer from getenv may stop being valid once the variable
        // is changed.
        if (const char* v = std::getenv(n)) value = v;
    }
    ~KeptVariable() {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
};

TEST(VideosFolder, FollowsTheUserDirsOfTheDesktop) {
    Engine::Testing::ScratchDir dir("videos");
    // Declared after `dir`, so the variables are restored before the scratch directory is removed.
    const KeptVariable home("HOME"), config("XDG_CONFIG_HOME"), videos("XDG_VIDEOS_DIR");
    ::unsetenv("XDG_VIDEOS_DIR");
    ::setenv("HOME", dir.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // Walks up the order of precedence: first the default under HOME, then the entry in
    // user-dirs.dirs with $HOME expanded, and finally the environment variable, which beats the
    // file.
    EXPECT_EQ(VideosFolder(), dir / "Videos");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
    EXPECT_EQ(VideosFolder(), dir / "Filme");
    ::setenv("XDG_VIDEOS_DIR", "/srv/videos", 1);
    EXPECT_EQ(VideosFolder(), fs::path("/srv/videos"));
}

}  // namespace
}  // namespace Gorsefield
