#pragma once

namespace Engine {

class Runtime;
class SceneManager;

// The engine's show-and-tell scene "Demo": SVG sprites in a small landscape, text in two
// languages, buttons (one disabled), a toggle, a sliding panel with a scrolling list, fills,
// particles and a sound. Nothing of the game; it proves the media pieces together and is
// what the screenshot test and the render benchmark draw.
inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(SceneManager& scenes);
void BuildDemoScene(Runtime& runtime);

}  // namespace Engine
