/*
 * Builds a small list screen from a layout written in the test and checks how Show makes, places,
 * hides and reuses its rows. Build turns a layout and a row builder into a ListView; the tests
 * then reach a row by its index with Row and the builder's own widgets with RowParts. The
 * remaining tests check that layout values are found, and what a reader gets when they are not.
 */
#include "game/menus/ListScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/TallowmereConstants.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;
using Testing::MenuSceneTest;

// A row as a screen would make it: a caption it fills per entry.
struct CaptionRow {
    Engine::TextLabel* caption = nullptr;
    // A copied row starts out with the template's caption pointer. Map exchanges it for the
    // matching label in the copy; without this every row would write to the template's label.
    void Remap(const Engine::CloneMap& map) { caption = map.Map(caption); }
};

// The row figures feed the expected numbers below: 100 high plus 10 spacing puts each row 110
// under the one before.
ScreenLayout ListLayout() {
    return ScreenLayout(nlohmann::json::parse(R"({
        "Panel": { "size": [1100, 800] },
        "List": { "position": [0, -40], "size": [900, 560] },
        "Row": { "size": [880, 100], "spacing": 10 }
    })"),
                        "test list");
}

struct ListScreenTest : MenuSceneTest {
    ListView* Build(MenuArt& art, const ScreenLayout& layout) {
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        const std::function<CaptionRow(MenuArt&, Engine::GameObject&)> row =
            [](MenuArt& a, Engine::GameObject& o) {
                return CaptionRow{&a.Label("Caption", o, "", 40.0f, a.C("text_dark"))};
            };
        return BuildListScreen(art, canvas, "TestListMenu", "MENU_TEST", layout, row).list;
    }
};

TEST_F(ListScreenTest, RowsAreCopiesOfOneTemplateEachWithItsOwnPartsInAlternatingGreens) {
    MenuArt art(*runtime);
    const ScreenLayout layout = ListLayout();
    ListView& list = *Build(art, layout);
    // Missing is filled as values are asked for, so it says something only after Build has read
    // the layout.
    EXPECT_TRUE(layout.Missing().empty());

    list.Show(4);
    ASSERT_EQ(list.MadeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        Engine::GameObject& row = *list.Row(i);
        EXPECT_TRUE(row.ActiveSelf());  // the screen itself opens later
        CaptionRow& parts = *list.RowParts<CaptionRow>(i);
        ASSERT_NE(parts.caption, nullptr);
        // The copy's parts are its own widgets, not the template's or a neighbour's.
        EXPECT_EQ(&parts.caption->GetTransform().Parent()->GetGameObject(), &row);
        parts.caption->SetText("entry " + std::to_string(i));
        const Engine::Color expected = i % 2 == 0 ? TallowmereConstants::BACKGROUND_EVEN_GREEN
                                                  : TallowmereConstants::BACKGROUND_ODD_GREEN;
        EXPECT_EQ(row.GetComponent<ListRowBase>()->Background()->GetColor(), expected);
        // Placed by position under the one before: 100 high, 10 apart.
        EXPECT_FLOAT_EQ(row.GetComponent<Engine::RectTransform>()->AnchoredPosition().y,
                        -110.0f * static_cast<float>(i));
    }
    // Read back only after every row has been written: if the rows shared one label, all of them
    // would now say "entry 3".
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.RowParts<CaptionRow>(i)->caption->Text(), "entry " + std::to_string(i));
    // Four rows have three gaps between them, 430 in all; no spacing follows the last row.
    EXPECT_FLOAT_EQ(list.Scroll()->Content()->SizeDelta().y, 4 * 100.0f + 3 * 10.0f);
    // The template is never shown.
    Engine::GameObject* templateRow = runtime->FindIncludingInactive("Row");
    ASSERT_NE(templateRow, nullptr);
    EXPECT_FALSE(templateRow->ActiveSelf());
}

TEST_F(ListScreenTest, ShowingFewerOrMoreRowsReusesTheCopiesByPosition) {
    MenuArt art(*runtime);
    ListView& list = *Build(art, ListLayout());
    list.Show(5);
    std::vector<Engine::GameObject*> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(list.Row(i));

    list.Show(2);
    // Showing fewer rows hides the surplus and keeps it, so the made count stays at 5 while the
    // shown count drops to 2.
    EXPECT_EQ(list.MadeCount(), 5);
    EXPECT_EQ(list.ShownCount(), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Row(i)->ActiveSelf(), i < 2) << i;

    list.Show(7);
    EXPECT_EQ(list.MadeCount(), 7);  // two new, the five reused
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Row(i), first[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(list.Row(6)->ActiveSelf());

    list.Show(0);
    // Rows plus the gaps between them would come to -10 for an empty list (0 * 100 - 1 * 10), so
    // zero rows needs its own answer.
    EXPECT_FLOAT_EQ(list.Scroll()->Content()->SizeDelta().y, 0.0f);
    EXPECT_EQ(list.Row(-1), nullptr);
}

// Every value the screens ask their layout files for is there, so none is drawn collapsed.
TEST_F(MenuSceneTest, TheShippedLayoutsHoldEveryValueTheirScreensAskFor) {
    Engine::GameObject& canvas = runtime->CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    MenuArt art(*runtime);
    BuildMainMenu(art, canvas);
    BuildHowToMenu(art, canvas);
    BuildResultsMenu(art, canvas);
    // One MenuArt builds all three menus, so its list covers them together. Comparing with an
    // empty vector prints the missing names when the test fails.
    EXPECT_EQ(art.MissingLayoutValues(), std::vector<std::string>{});
}

// Three ways to fail: a size that is text, a section that is a number instead of an object, and a
// section that is absent. Each reads as zero and is named "section.key", in the order first asked
// for.
TEST(ScreenLayoutTest, AValueMissingOrOfTheWrongTypeReadsAsZeroAndIsNamed) {
    const ScreenLayout layout(nlohmann::json::parse(R"({
        "Card": { "position": [10, 20], "size": "wide", "font": 30 },
        "Flat": 5
    })"),
                              "test");
    EXPECT_EQ(layout.Position("Card"), (Engine::Vector2{10.0f, 20.0f}));
    EXPECT_EQ(layout.Font("Card"), 30.0f);
    EXPECT_EQ(layout.Size("Card"), (Engine::Vector2{}));
    EXPECT_EQ(layout.Font("Flat"), 0.0f);
    EXPECT_EQ(layout.Number("Nowhere", "y"), 0.0f);
    EXPECT_EQ(layout.Size("Card"), (Engine::Vector2{}));  // asked twice, named once
    EXPECT_EQ(layout.Missing(), (std::vector<std::string>{"Card.size", "Flat.font", "Nowhere.y"}));
}

}  // namespace
}  // namespace Gorsefield
