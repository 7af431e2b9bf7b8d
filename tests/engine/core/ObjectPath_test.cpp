/*
 * Checks that Find and PressButtonNamed pick the right one of two objects called Buy from a path
 * of names. One Buy sits directly under Row1, the other a level deeper, under Group in Row2. The
 * fixture's members must stay in this order, since each object takes the transform of one declared
 * before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

// Two copies of one card, each with a button of the same name.
struct ObjectPathTest : ::testing::Test {
    Runtime runtime;
    GameObject& list = runtime.CreateObject("List");
    GameObject& first = runtime.CreateObject("Row1", &list.GetTransform());
    GameObject& second = runtime.CreateObject("Row2", &list.GetTransform());
    GameObject& group = runtime.CreateObject("Group", &second.GetTransform());
    GameObject& button1 = runtime.CreateObject("Buy", &first.GetTransform());
    GameObject& button2 = runtime.CreateObject("Buy", &group.GetTransform());
};

TEST_F(ObjectPathTest, APathNamesTheObjectAndAncestorsNearestLast) {
    struct Case {
        const char* path;
        GameObject* found;
    };
    // Ancestors may be left out but not reordered: Row2/Buy skips Group, while Group/Row2/Buy
    // fails because Row2 is not below Group. An empty name at either end finds nothing.
    const Case cases[] = {
        {"Buy", &button1},           {"Row2/Buy", &button2},
        {"List/Row2/Buy", &button2}, {"Row2/Group/Buy", &button2},
        {"Group/Row2/Buy", nullptr}, {"Row3/Buy", nullptr},
        {"Row1/Buy", &button1},      {"/Buy", nullptr},
        {"Row2/", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime.Find(c.path), c.found) << c.path;
}

TEST_F(ObjectPathTest, PressingByPathPressesThatCopysButton) {
    int firstClicks = 0, secondClicks = 0;
    button1.AddComponent<Button>().OnClick.Listen([&] { ++firstClicks; });
    button2.AddComponent<Button>().OnClick.Listen([&] { ++secondClicks; });
    runtime.Step();
    EXPECT_TRUE(PressButtonNamed(runtime, "Row2/Buy"));
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 1);
}

}  // namespace
}  // namespace Engine
