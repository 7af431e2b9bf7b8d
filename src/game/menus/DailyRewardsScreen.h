#pragma once

#include "engine/core/GameObject.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

class DailyRewardsController;

// The daily rewards screen under `layer`: the month strip, the calendar's tiles (copied from
// one template as the month needs them) and the panel that tells a claim's coins.
DailyRewardsController& BuildDailyRewardsMenu(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
