#pragma once

#include <string>
#include <utility>

#include "game/services/LoginType.h"

namespace Gorsefield {

// One sign-in request. The e-mail form belongs to an e-mail sign-in the game does not offer;
// the provider form is what the settings screen's account window builds.
struct LoginInfo {
    LoginInfo(std::string email, std::string password, bool isCreating)
        : Type(LoginType::Email),
          Email(std::move(email)),
          Password(std::move(password)),
          IsCreating(isCreating) {}
    LoginInfo(LoginType type, bool isCreating) : Type(type), IsCreating(isCreating) {}

    LoginType Type;
    std::string Email;
    std::string Password;
    bool IsCreating = false;
};

}  // namespace Gorsefield
