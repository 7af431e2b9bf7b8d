#pragma once

namespace Engine {
class GameObject;
}

namespace Gorsefield {

// Adds the account manager, with the desktop sign-in of each provider, and the cloud store to
// the persistent managers' object.
void AddAccountServices(Engine::GameObject& managers);

}  // namespace Gorsefield
