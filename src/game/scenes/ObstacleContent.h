#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The ground obstacles: the cart template (body, wheels, picker front, explosion) and the
// obstacle manager with its pool of carts. Built after the course, so the ground exists.
void BuildObstacles(Engine::Runtime& runtime, Engine::GameObject& world);

}  // namespace Gorsefield
