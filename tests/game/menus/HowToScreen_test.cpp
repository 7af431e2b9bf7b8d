#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HowToMenuController.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    constexpr float kSlack = 1.0f;  // pixels
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

// `t` and everything under it, depth first.
std::vector<const Engine::Transform*> Tree(const Engine::Transform& t) {
    std::vector<const Engine::Transform*> all{&t};
    for (const Engine::Transform* child : t.Children())
        for (const Engine::Transform* d : Tree(*child))
            all.push_back(d);
    return all;
}

// The layout file places every card and every piece of their pictures: a value that pushes a
// card off the panel, onto its neighbour, or a piece out of its picture shows here.
TEST_F(MenuSceneTest, TheHowToCardsSitSideBySideOnThePanelWithEveryPictureInsideItsFrame) {
    Engine::GameObject& canvas = BareCanvas();
    MenuArt art(*runtime);
    Engine::GameObject& root = BuildHowToMenu(art, canvas).GetGameObject();

    const auto rect = [](const Engine::Transform& t) {
        return t.GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    };
    std::vector<const Engine::Transform*> cards;
    for (const Engine::Transform* t : Tree(root.GetTransform()))
        if (t->GetGameObject().Name().starts_with("Step") && t->GetGameObject().Name().size() == 5)
            cards.push_back(t);
    ASSERT_EQ(cards.size(), 4u);
    const Engine::Rect panel = rect(*cards[0]->Parent());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string card = cards[i]->GetGameObject().Name();
        EXPECT_EQ(card, "Step" + std::to_string(i + 1));
        EXPECT_TRUE(Inside(rect(*cards[i]), panel)) << card;
        if (i > 0) {
            EXPECT_LT(rect(*cards[i - 1]).XMax(), rect(*cards[i]).x) << card;
        }

        const Engine::Transform* sky = cards[i]->Find("Picture/Sky");
        ASSERT_NE(sky, nullptr) << card;
        int pieces = 0;
        for (const Engine::Transform* t : Tree(*sky)) {
            if (t == sky || !t->GetGameObject().GetComponent<Engine::RectTransform>()) continue;
            // The demonstration meter's markers turn about the arc's centre.
            if (t->Parent() && t->Parent()->GetGameObject().Name() == "DemoMeter") continue;
            ++pieces;
            EXPECT_TRUE(Inside(rect(*t), rect(*sky))) << card << " " << t->GetGameObject().Name();
        }
        EXPECT_GT(pieces, 0) << card;
    }
}

}  // namespace
}  // namespace Gorsefield
