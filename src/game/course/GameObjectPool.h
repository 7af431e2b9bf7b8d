#pragma once

#include "game/course/ObjectPool.h"

namespace Gorsefield {

// Flag icons of the swing screen's flag meter.
class GameObjectPool : public ObjectPool<Engine::GameObject> {};

}  // namespace Gorsefield
