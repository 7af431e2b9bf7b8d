#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Gorsefield {

// The ads manager and the full-screen ad player, drawn over every screen under `canvas`.
void BuildAds(Engine::Runtime& runtime, Engine::GameObject& canvas);

}  // namespace Gorsefield
