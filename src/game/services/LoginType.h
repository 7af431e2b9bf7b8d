#pragma once

#include <cstdint>

namespace Gorsefield {

// How a player signs in. Email is declared for the e-mail sign-in the game does not offer.
enum class LoginType : std::int32_t { Email = 0, Facebook = 1, Google = 2, Twitter = 3 };

const char* ToString(LoginType type);

}  // namespace Gorsefield
