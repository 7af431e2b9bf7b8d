#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Gorsefield {

class ReplayListController;
class ReplayShareController;

struct ReplayScreenParts {
    ReplayListController* list = nullptr;
    ReplayShareController* share = nullptr;
};

// The replay list (with its player) and the share panel, over every screen under `canvas`;
// they open when the replay manager's service asks for them.
ReplayScreenParts BuildReplayScreens(Engine::Runtime& runtime, Engine::GameObject& canvas);

}  // namespace Gorsefield
