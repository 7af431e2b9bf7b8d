#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The ground obstacles: the cart template (body, wheels, picker front, explosion) and the
// obstacle manager with its pool of carts, which drive along `groundTop` (the height of the
// ground's surface, from the builder that laid it).
void BuildObstacles(Engine::Runtime& runtime, Engine::GameObject& world, float groundTop);

}  // namespace Gorsefield
