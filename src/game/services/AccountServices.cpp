#include "game/services/AccountServices.h"

#include "engine/core/GameObject.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

void AddAccountServices(Engine::GameObject& managers) {
    managers.AddComponent<AuthenticationManager>();
    managers.AddComponent<StorageManager>();
}

}  // namespace Gorsefield
