#include <gtest/gtest.h>

#include "UiFixture.h"

namespace Engine {
namespace {

using UiTest::UiFixture;

class FocusFixture : public UiFixture {
protected:
    //   Top
    // Left  Right    (Locked below Left is not interactable)
    //   Bottom
    FocusFixture() {
        MakeButton("Top", {400, 600, 100, 100});
        MakeButton("Left", {200, 400, 100, 100});
        MakeButton("Right", {600, 400, 100, 100});
        MakeButton("Bottom", {400, 250, 100, 100});
        MakeButton("Locked", {200, 200, 100, 100}).SetInteractable(false);
    }
    std::string Focused() {
        Selectable* s = Events().Focused();
        return s ? s->Name() : "";
    }
};

TEST_F(FocusFixture, ArrowsAndPadMoveFocusAndSubmitPresses) {
    EXPECT_EQ(Focused(), "");
    Key("Down");
    EXPECT_EQ(Focused(), "Top") << "the first key focuses the first selectable";
    struct Step {
        const char* key;
        const char* expect;
    } steps[] = {
        {"Down", "Bottom"},                            // straight below beats the diagonals
        {"Left", "Left"},         {"Down", "Bottom"},  // Locked, right below, is skipped
        {"Pad:dpright", "Right"}, {"Pad:dpup", "Top"}, {"Up", "Top"},  // nothing above
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expect) << s.key;
    }
    Key("Return");
    Key("Pad:a");
    EXPECT_EQ(clicks, "Top;Top;");
    EXPECT_EQ(runtime.Find("Top")->GetComponent<Button>()->CurrentState(),
              Selectable::State::Selected);
}

TEST_F(FocusFixture, TabCyclesAndFocusLeavesWhatBecomesUnusable) {
    Key("Tab");
    Key("Tab");
    EXPECT_EQ(Focused(), "Left");
    runtime.Find("Left")->SetActive(false);
    runtime.Step();
    EXPECT_EQ(Focused(), "");
    Key("Return");
    EXPECT_EQ(clicks, "");
    for (int i = 0; i < 4; ++i)
        Key("Tab");
    EXPECT_EQ(Focused(), "Top") << "wraps past the end; the locked one never takes focus";
}

TEST_F(FocusFixture, WithNothingFocusedKeysGoToTheScreensMainActionFirst) {
    // Return with nothing focused presses the main action; an arrow only focuses it.
    runtime.Find("Bottom")->GetComponent<Button>()->SetDefaultFocus(true);
    Key("Return");
    EXPECT_EQ(clicks, "Bottom;");
    Events().SetFocused(nullptr);
    Key("Up");
    EXPECT_EQ(Focused(), "Bottom");

    // Of two, the one drawn on top (the later) wins; a hidden one is passed over.
    runtime.Find("Top")->GetComponent<Button>()->SetDefaultFocus(true);
    Events().SetFocused(nullptr);
    Key("Down");
    EXPECT_EQ(Focused(), "Bottom");
    runtime.Find("Bottom")->SetActive(false);
    runtime.Step();
    Events().SetFocused(nullptr);
    Key("Down");
    EXPECT_EQ(Focused(), "Top");
}

}  // namespace
}  // namespace Engine
