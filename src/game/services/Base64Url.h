#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Gorsefield::Base64Url {

// RFC 4648's URL-safe alphabet without padding, as JWTs and PKCE use it.
std::string Encode(std::string_view bytes);
// Accepts padding; none when a character is outside the alphabet.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Gorsefield::Base64Url
