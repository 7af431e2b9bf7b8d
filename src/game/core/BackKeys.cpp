/*
 * Joins two key queries; the pad is asked only when Escape did not go down.
 */
#include "game/core/BackKeys.h"

#include "engine/input/Input.h"

namespace Gorsefield {

bool BackKeyDown() {
    return Engine::Input::GetKeyDown("Escape") || Engine::Input::GetKeyDown("Pad:b");
}

}  // namespace Gorsefield
