/*
 * Checks how the sound list is read from JSON: the shipped list must be complete, bad entries must
 * be dropped without losing the good ones, and clips decoded ahead must give the same result as a
 * plain load. The last two build a small content folder in the fixture's directory, with one real
 * Ogg file copied from the shipped content. Captured log lines count as part of the result, since
 * a look-ahead must not change what is reported.
 */
#include "game/audio/SoundList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/platform/Paths.h"
#include "game/audio/SoundListAhead.h"

namespace Gorsefield::Testing {
namespace {

TEST_F(DataTest, TheShippedSoundListHasPlayableClipsForEveryName) {
    const auto list = LoadSoundList(SoundListFile(), Engine::Paths::ContentPath());
    std::set<SoundName> names;
    for (const GameSound& sound : list) {
        EXPECT_FALSE(sound.clips.empty()) << ToString(sound.name);
        // insert reports false for a name already in the set, which catches a name listed twice.
        EXPECT_TRUE(names.insert(sound.name).second) << ToString(sound.name) << " twice";
        for (const auto& clip : sound.clips)
            EXPECT_GT(clip->Length(), 0.05f) << ToString(sound.name);
    }
    // Together with the duplicate check this pairs the names and the entries one to one.
    for (SoundName name : AllSoundNames())
        EXPECT_TRUE(names.contains(name)) << ToString(name) << " has no sound";
    EXPECT_EQ(LogCount("SOUND LIST"), 0);
}

TEST_F(DataTest, BadSoundListEntriesAreLeftOutAndTheRestLoads) {
    // Seven entries go in and three come out. Dropped are the unknown name, the unknown type, the
    // name that is a number and the entry that is a plain string; the others keep their order.
    const fs::path content = dir / "content";
    WriteText(content / "tuning" / "sounds.json", R"([
      {"name": "SFX_GAME_CART_HIT", "type": "SFX", "loop": false, "clips": ["sounds/hit.ogg"],
       "preload": false},
      {"name": "SFX_NOT_A_SOUND", "type": "SFX", "clips": ["sounds/hit.ogg"]},
      {"name": "SFX_GAME_BALL_AIR", "type": "Noise", "clips": ["sounds/hit.ogg"]},
      {"name": 7, "type": "SFX"},
      "not an entry",
      {"name": "SFX_GAME_CART_DRIVING", "type": "SFX", "loop": "yes",
       "clips": ["../outside.ogg", "/etc/hit.ogg", "sounds/missing.ogg", 3, "sounds/hit.ogg"]},
      {"name": "SFX_GAME_BALL_JUMP", "type": "SFX", "clips": "sounds/hit.ogg"}
    ])");
    fs::create_directories(content / "sounds");
    // A real sound under the name the entries use, so a clip that goes missing is refused for its
    // path or its form.
    fs::copy_file(ShippedContent() / "sounds" / "ui_confirm.ogg", content / "sounds" / "hit.ogg");

    const auto list = LoadSoundList(content / "tuning" / "sounds.json", content);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, SoundName::SFX_GAME_CART_HIT);
    EXPECT_EQ(list[0].clips.size(), 1u);
    EXPECT_FALSE(list[0].preload);
    EXPECT_TRUE(list[1].preload) << "preloaded unless the entry says otherwise";
    EXPECT_EQ(list[1].name, SoundName::SFX_GAME_CART_DRIVING);
    // The clip that does not exist is left out along with those outside, and the entry itself
    // survives.
    EXPECT_EQ(list[1].clips.size(), 1u) << "only the clip inside the content folder";
    EXPECT_FALSE(list[1].loop) << "a loop flag that is not true or false means no loop";
    EXPECT_EQ(list[2].name, SoundName::SFX_GAME_BALL_JUMP);
    // Clips given as a string instead of an array leave the entry in the list with nothing to
    // play.
    EXPECT_TRUE(list[2].clips.empty());
    EXPECT_EQ(LogCount("outside the content folder"), 3);  // "..", "/etc" and the number

    // A list file that is missing gives an empty list and one log line.
    EXPECT_TRUE(LoadSoundList(content / "nothing.json", content).empty());
    EXPECT_EQ(LogCount("the game stays silent"), 1);
}

// Clips loaded ahead on the start-up's thread give the same list, and the same lines in the
// log, as loading them with the list: only the plain Ogg files inside the folder come ahead,
// each as often as the list names it; a missing one or one outside is still found, and logged,
// by the list itself. A look-ahead begun for another list gives nothing.
TEST_F(DataTest, ClipsLoadedAheadGiveTheSameListAndTheSameLog) {
    const fs::path content = dir / "content";
    const fs::path file = content / "tuning" / "sounds.json";
    WriteText(file, R"([
      {"name": "SFX_GAME_CART_HIT", "type": "SFX", "clips": ["sounds/hit.ogg", "sounds/hit.ogg"]},
      {"name": "SFX_NOT_A_SOUND", "type": "SFX", "clips": ["sounds/hit.ogg"]},
      {"name": "SFX_GAME_CART_DRIVING", "type": "SFX",
       "clips": ["../outside.ogg", "sounds/missing.ogg", "sounds/text.ogg", "sounds/hit.ogg"]}
    ])");
    fs::create_directories(content / "sounds");
    fs::copy_file(ShippedContent() / "sounds" / "ui_confirm.ogg", content / "sounds" / "hit.ogg");
    WriteText(content / "sounds" / "text.ogg", "not a sound");

    // The plain load sets the standard. Its log is put aside and cleared, so the look-ahead's own
    // lines can be told apart.
    const auto plain = LoadSoundList(file, content);
    const std::vector<std::string> plainLog = logLines;
    logLines.clear();

    SoundListAhead other;
    other.Begin(content / "other.json", content);
    // Begun for another file, so taking for this one yields nothing.
    EXPECT_TRUE(other.Take(file, content).empty());

    SoundListAhead ahead;
    ahead.Begin(file, content);
    LoadedClips clips = ahead.Take(file, content);
    // Looking ahead logs nothing, even for the clips it cannot load. The front line is read only
    // when the check fails, and so when there is one.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // One path is left: the clip outside, the missing one and the text file are not handed over.
    ASSERT_EQ(clips.size(), 1u);
    // Two for the cart hit, one for the entry with the unknown name and one for the driving sound
    // make four.
    EXPECT_EQ(clips["sounds/hit.ogg"].size(), 4u);
    EXPECT_TRUE(ahead.Take(file, content).empty()) << "taken once";

    // The list takes its clips out of the map as it needs them: three of the four go, since the
    // unknown name is skipped.
    const auto list = LoadSoundList(file, content, &clips);
    EXPECT_EQ(logLines, plainLog);
    EXPECT_EQ(clips["sounds/hit.ogg"].size(), 1u) << "the skipped entry's clip is left";
    ASSERT_EQ(list.size(), plain.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, plain[i].name);
        // Stops at a difference in size, because the loop below indexes both lists.
        ASSERT_EQ(list[i].clips.size(), plain[i].clips.size()) << i;
        for (std::size_t c = 0; c < list[i].clips.size(); ++c) {
            // The two loads made separate clip objects, so their properties are compared, not
            // their pointers.
            EXPECT_EQ(list[i].clips[c]->SourceFile(), plain[i].clips[c]->SourceFile());
            EXPECT_EQ(list[i].clips[c]->Frames(), plain[i].clips[c]->Frames());
            EXPECT_EQ(list[i].clips[c]->SampleRate(), plain[i].clips[c]->SampleRate());
            EXPECT_EQ(list[i].clips[c]->Channels(), plain[i].clips[c]->Channels());
        }
    }
    EXPECT_NE(list[0].clips[0], list[0].clips[1]) << "a clip of its own each time it is named";
}

}  // namespace
}  // namespace Gorsefield::Testing
