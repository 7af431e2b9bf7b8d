#pragma once

#include "engine/scenes/SceneManager.h"

namespace Gorsefield {

// The scene the game starts in.
inline constexpr const char* kStartupScene = "Startup";

// Registers the builders of every scene of the game.
void RegisterScenes(Engine::SceneManager& scenes);

void BuildStartupScene(Engine::Runtime& runtime);
void BuildGameplayScene(Engine::Runtime& runtime);

}  // namespace Gorsefield
