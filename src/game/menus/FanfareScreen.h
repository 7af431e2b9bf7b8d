#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The fanfare layer over everything on `canvas`: one word for the swing's meter stops
// ("SwingFanfare") and one for the ball's rest ("BallFanfare"), each hidden until it pops up.
void BuildFanfare(Engine::Runtime& runtime, Engine::GameObject& canvas);

}  // namespace Gorsefield
