/*
 * Puts the account and storage managers on one object and registers a sign-in provider for each of
 * the three login types.
 */
#include "game/services/AccountServices.h"

#include "engine/core/GameObject.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/FacebookSignIn.h"
#include "game/services/GoogleSignIn.h"
#include "game/services/StorageManager.h"
#include "game/services/TwitterSignIn.h"

namespace Gorsefield {

void AddAccountServices(Engine::GameObject& managers) {
    auto& auth = managers.AddComponent<AuthenticationManager>();
    // Ownership passes to the manager; a script command may later replace a provider through this
    // same call.
    auth.SetProvider(LoginType::Google, std::make_unique<GoogleSignIn>());
    auth.SetProvider(LoginType::Facebook, std::make_unique<FacebookSignIn>());
    auth.SetProvider(LoginType::Twitter, std::make_unique<TwitterSignIn>());
    managers.AddComponent<StorageManager>();
}

}  // namespace Gorsefield
