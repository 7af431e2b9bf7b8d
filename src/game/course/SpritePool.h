#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/course/ObjectPool.h"

namespace Gorsefield {

// Ground pieces, flag pieces and background pieces.
class SpritePool : public ObjectPool<Engine::SpriteRenderer> {};

}  // namespace Gorsefield
