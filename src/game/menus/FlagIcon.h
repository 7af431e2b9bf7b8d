#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/MenuArt.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// A flag on its pole inside `icon`, placed by the layout's entries `poleKey` and `clothKey`:
// the pole and `clothArt` pictures when both are drawn, else a dark pole and a bare cloth for
// the caller to dress (`clothImage` is then null).
struct FlagIconParts {
    Engine::GameObject* cloth = nullptr;
    Engine::Image* clothImage = nullptr;
};
FlagIconParts BuildFlagIcon(MenuArt& art, Engine::GameObject& icon, const ScreenLayout& layout,
                            const char* poleKey, const char* clothKey, const std::string& clothArt);

}  // namespace Gorsefield
