#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/MenuArt.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// The panel that tells the coins a claim paid, over a screen: its own animator opens it
// ("Play") and the close button sends it away ("Stop").
struct RewardCoinsPanelParts {
    Engine::Animator* animator = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::TextLabel* amount = nullptr;
    Engine::Button* closeButton = nullptr;
};

// Under `content`, placed by the layout's "RewardsPanel", "RewardsRibbon", "RewardsTitle",
// "RewardCoin", "RewardAmount" and "CloseRewardsButton".
RewardCoinsPanelParts BuildRewardCoinsPanel(MenuArt& art, const ScreenLayout& l,
                                            Engine::GameObject& content, const char* titleTerm);

}  // namespace Gorsefield
