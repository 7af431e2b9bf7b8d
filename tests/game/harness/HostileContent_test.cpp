// Content files that name other files: whatever they say, the game reads nothing outside the
// content folder.
#include <gtest/gtest.h>

#include "game/audio/SoundList.h"
#include "game/course/BallTrail.h"
#include "game/data/DataTestSupport.h"
#include "game/swing/GolferRig.h"

namespace Gorsefield::Testing {
namespace {

TEST_F(DataTest, ARigPartOrATrailSpriteOutsideTheContentIsDroppedWithOneLine) {
    WriteText(dir / "rig.json", R"({"parts": {
        "hips": {"file": "golfer_hips.svg"},
        "torso": {"file": "/etc/passwd", "parent": "hips"},
        "head": {"file": "../../secret.svg", "parent": "torso"}}})");
    GolferRig rig;
    std::string error;
    ASSERT_TRUE(LoadGolferRig(dir / "rig.json", rig, error)) << error;
    EXPECT_EQ(rig.Find("hips")->file, "golfer_hips.svg");
    EXPECT_EQ(rig.Find("torso")->file, "");
    EXPECT_EQ(rig.Find("head")->file, "");
    EXPECT_EQ(LogCount("not a path inside the sprites folder"), 2);

    for (const char* sprite : {"/etc/passwd", "../secret.svg"}) {
        WriteText(dir / "trail.json", std::string(R"({"sprite": ")") + sprite + "\"}");
        BallTrailPreset preset;
        ASSERT_TRUE(LoadBallTrailPreset(dir / "trail.json", preset, error)) << error;
        EXPECT_EQ(preset.sprite, "") << sprite;
    }
    EXPECT_EQ(LogCount("drawn as a disc"), 2);
}

TEST_F(DataTest, ASoundClipLinkedOutOfTheContentIsLeftOut) {
    const fs::path content = dir / "content";
    fs::create_directories(content / "sounds");
    fs::copy_file(ShippedContent() / "sounds" / "ui_confirm.ogg", dir / "outside.ogg");
    fs::copy_file(ShippedContent() / "sounds" / "ui_confirm.ogg", content / "sounds" / "in.ogg");
    fs::create_symlink(dir / "outside.ogg", content / "sounds" / "hit.ogg");
    WriteText(content / "tuning" / "sounds.json", R"([
      {"name": "SFX_GAME_CART_HIT", "type": "SFX", "clips": ["sounds/hit.ogg", "sounds/in.ogg"]}
    ])");
    const auto list = LoadSoundList(content / "tuning" / "sounds.json", content);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].clips.size(), 1u) << "only the clip that stays inside";
    EXPECT_EQ(LogCount("leads outside the content folder"), 1);
}

}  // namespace
}  // namespace Gorsefield::Testing
