#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// The frame every rewards panel shares, over `content`: its own screen (animator and content),
// the dim behind, the panel with its title ribbon, and the close button at its foot. Placed by
// the layout's "RewardsPanel", "RewardsRibbon", "RewardsTitle" and "CloseRewardsButton".
struct RewardsPanelFrame {
    ScreenParts screen;
    Engine::GameObject* panel = nullptr;
    Engine::Button* closeButton = nullptr;
};
RewardsPanelFrame BuildRewardsPanelFrame(MenuArt& art, const ScreenLayout& l,
                                         Engine::GameObject& content, const char* titleTerm);

// The panel that tells the coins a claim paid, over a screen: its own animator opens it
// ("Play") and the close button sends it away ("Stop").
struct RewardCoinsPanelParts {
    Engine::Animator* animator = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::TextLabel* amount = nullptr;
    Engine::Button* closeButton = nullptr;
};

// The frame with a coin and the amount, placed by "RewardCoin" and "RewardAmount".
RewardCoinsPanelParts BuildRewardCoinsPanel(MenuArt& art, const ScreenLayout& l,
                                            Engine::GameObject& content, const char* titleTerm);

}  // namespace Gorsefield
