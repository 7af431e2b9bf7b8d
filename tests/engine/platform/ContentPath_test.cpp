#include "engine/platform/ContentPath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/support/LogCapture.h"
#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

using Testing::ScratchDir;

constexpr const char* kDot =
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/>"
    "</svg>";

// A content folder with a picture inside, a secret beside it, and links both ways.
struct ContentPathTest : ::testing::Test {
    ScratchDir dir{"content-path"};
    std::filesystem::path root = dir / "content";
    void SetUp() override {
        dir.Write("content/sprites/dot.svg", kDot);
        dir.Write("content-old/secret.svg", kDot);
        dir.Write("secret.svg", kDot);
        std::filesystem::create_symlink(dir / "secret.svg", root / "sprites/out.svg");
        std::filesystem::create_symlink(root / "sprites/dot.svg", root / "sprites/in.svg");
        std::filesystem::create_directory_symlink(dir.Path(), root / "up");
        std::filesystem::create_directory_symlink(root / "sprites", root / "linked");
    }
};

TEST_F(ContentPathTest, OnlyPathsThatStayInsideTheFolderResolve) {
    struct Case {
        std::string path;
        bool inside;
    } cases[] = {
        {"sprites/dot.svg", true},
        {"sprites/./dot.svg", true},
        {"sprites/in.svg", true},       // a link that stays inside
        {"sprites/not-yet.svg", true},  // need not exist
        {"linked/dot.svg", true},       // through a linked folder that stays inside
        {"linked/in.svg", true},
        {"sprites/new/not-yet.svg", true},
        {"sprites/out.svg", false},  // a link that leads out
        {"up/secret.svg", false},    // through a linked folder
        {"../content-old/secret.svg", false},
        {"sprites/../../secret.svg", false},
        {"sprites/../dot.svg", false},  // ".." is refused even when it would stay inside
        {(dir / "secret.svg").string(), false},
        {"/etc/passwd", false},
        {"", false},
        {std::string("sprites/dot.svg\0/../../x", 24), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto resolved = ContentPath::Resolve(root, c.path, error);
        EXPECT_EQ(resolved.has_value(), c.inside) << c.path << ": " << error;
        if (!c.inside) {
            EXPECT_FALSE(error.empty()) << c.path;
        } else if (resolved) {
            // Each folder is resolved once for the files in it; the answer is the whole path's.
            EXPECT_EQ(*resolved, std::filesystem::weakly_canonical(root / c.path)) << c.path;
        }
    }
}

TEST_F(ContentPathTest, SpritesAndSoundsNamedByContentFilesGoThroughTheCheck) {
    SpriteLibrary library;
    library.SetContentRoot(root);
    Testing::LogCapture log;
    EXPECT_EQ(library.LoadSprite("sprites/dot.svg").Source()->Name(), "dot");
    for (const char* escape : {"sprites/out.svg", "../secret.svg", "up/secret.svg"})
        EXPECT_EQ(library.LoadSprite(escape).Source()->Name(), "placeholder") << escape;
    EXPECT_EQ(log.Count("outside the content folder") + log.Count("not a path inside"), 3);

    // An atlas entry leading out by a link is a placeholder; the atlas name is checked too.
    dir.Write("content/sprites/ui.atlas.json",
              R"({"sprites": {"dot": {"file": "dot.svg"}, "out": {"file": "out.svg"}}})");
    const SpriteAtlas& atlas = library.GetAtlas("sprites/ui");
    EXPECT_EQ(atlas.GetSprite("dot").Source()->Name(), "dot");
    EXPECT_EQ(atlas.GetSprite("out").Source()->Name(), "placeholder");
    EXPECT_EQ(library.GetAtlas("../content-old/x").Count(), 0u);

    // Sound files: a link out of the folder is not followed.
    dir.Write("secret.wav", "RIFF");
    std::filesystem::create_symlink(dir / "secret.wav", root / "out.wav");
    EXPECT_EQ(AudioClip::LoadFromContent(root, "out.wav"), nullptr);
    EXPECT_EQ(log.Count("out.wav\" leads outside the content folder"), 1);
}

}  // namespace
}  // namespace Engine
