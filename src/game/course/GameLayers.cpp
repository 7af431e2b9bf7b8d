/*
 * Ties four layer names to the fixed slots in GameLayers, skipping a name that already resolves to
 * its slot, so that lookups by name and code using the numbers reach the same layer.
 */
#include "game/course/GameLayers.h"

#include "engine/physics/Physics2D.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void RegisterGameLayers() {
    const auto name = [](int slot, const char* layer) {
        if (Engine::LayerMask::NameToLayer(layer) == slot) return;
        Engine::Physics2D::SetLayerName(slot, layer);
    };
    name(GameLayers::Gameplay, TallowmereConstants::LAYER_GAMEPLAY);
    name(GameLayers::Obstacles, TallowmereConstants::LAYER_OBSTACLES);
    name(GameLayers::Ground, TallowmereConstants::LAYER_GROUND);
    name(GameLayers::KillFloor, TallowmereConstants::LAYER_KILL_FLOOR);
}

}  // namespace Gorsefield
