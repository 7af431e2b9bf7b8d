#pragma once

#include <string>
#include <string_view>

namespace Engine::Net {

// `value` percent-encoded for a query string: everything but letters, digits and "-_.~", so a
// stray '&' or '=' cannot make a parameter of its own.
std::string UrlEncode(std::string_view value);

}  // namespace Engine::Net
