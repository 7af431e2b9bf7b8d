#pragma once

#include "engine/core/GameObject.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

class TrophyMenuController;

// The trophies screen under `layer`: the scrolling list of trophy rows (copied from one
// template row) and the panel that tells a claim's coins.
TrophyMenuController& BuildTrophiesMenu(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
