#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// Builds the menu layer (main menu, how-to, the sub-menus, the fanfare overlay, with the menu
// manager) and the HUD layer (ball and putt HUDs, with the HUD manager) under the canvas.
// Objects are named after the fields that hold them: "MainMenuController", "PlayButton",
// "HowToMenuController", "BackButton".
void BuildMenus(Engine::Runtime& runtime, Engine::GameObject& canvas);

}  // namespace Gorsefield
