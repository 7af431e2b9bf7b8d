#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/course/DifficultyData.h"

namespace Gorsefield {

// The air waves: the wave clock, the lanes riding with the camera, their warnings and the
// pooled birds, coins and tokens. The lanes are built as the scene starts.
// The lanes hang under `camera` (the world when null).
void BuildWaves(Engine::Runtime& runtime, Engine::GameObject& world, Engine::GameObject* camera,
                Engine::GameObject& canvas);

// The wave table of a tuning document ({"levels": [...]}); empty when it has none usable.
std::vector<DifficultyData> ReadWaveTable(const nlohmann::json& tuning);

}  // namespace Gorsefield
