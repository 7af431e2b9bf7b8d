// The window's size, place and full-screen flag kept between runs.
#include "engine/platform/WindowState.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

TEST(WindowState, SavedStateComesBackAndTheFileIsThePlayersOwn) {
    Testing::ScratchDir dir("window-state");
    // Neither "config" nor "gorsefield" exists yet, so Save has to make both folders.
    const auto file = dir / "config" / "gorsefield" / "window.json";
    WindowState s;
    s.width = 1600;
    s.height = 900;
    s.x = -1200;  // a screen left of the main one
    s.y = 40;
    s.fullscreen = true;
    ASSERT_TRUE(s.Save(file));
    const auto back = WindowState::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1600);
    EXPECT_EQ(back->height, 900);
    EXPECT_EQ(back->x, -1200);
    EXPECT_EQ(back->y, 40);
    EXPECT_TRUE(back->fullscreen);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A missing file gives no state, not one filled with defaults.
    EXPECT_FALSE(WindowState::Load(dir / "missing.json"));
}

TEST(WindowState, ReadsOnlyAWholeUsableState) {
    struct Case {
        const char* json;
        bool usable;
        // Looked at only when the state is usable.
        bool hasPosition;
    };
    // Size and full-screen flag are required and strictly typed: 1280.5, "1280" and a flag of 1
    // each refuse the whole state, as do a width of 319 and a height of 16385. Position is
    // optional, so a y of 99999999 loses the position but keeps the size.
    const Case cases[] = {
        {R"({"width":1280,"height":720,"fullscreen":false,"x":10,"y":20})", true, true},
        {R"({"width":1280,"height":720,"fullscreen":false})", true, false},
        // Half a position is none: the window is centred.
        {R"({"width":1280,"height":720,"fullscreen":false,"x":10})", true, false},
        {R"({"width":1280,"height":720,"fullscreen":false,"x":10,"y":99999999})", true, false},
        {R"({"width":319,"height":720,"fullscreen":false})", false, false},
        {R"({"width":1280,"height":16385,"fullscreen":false})", false, false},
        {R"({"width":1280.5,"height":720,"fullscreen":false})", false, false},
        {R"({"width":"1280","height":720,"fullscreen":false})", false, false},
        {R"({"width":1280,"height":720,"fullscreen":1})", false, false},
        {R"({"width":1280,"height":720})", false, false},
        {R"([1280,720])", false, false},
        {R"({"width":1280,)", false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto s = WindowState::FromJson(c.json, error);
        EXPECT_EQ(s.has_value(), c.usable) << c.json;
        if (s) {
            EXPECT_EQ(s->x.has_value() && s->y.has_value(), c.hasPosition) << c.json;
        } else {
            // A refusal must come with a reason, for JSON that breaks off as well as for values
            // out of range.
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

}  // namespace
}  // namespace Engine
