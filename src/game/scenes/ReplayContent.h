#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Gorsefield {

// The replay manager, made before the screens that ask it whether replays are recorded.
void BuildReplays(Engine::Runtime& runtime);

}  // namespace Gorsefield
