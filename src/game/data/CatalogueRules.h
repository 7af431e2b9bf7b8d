#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gorsefield {

// Owned items are found by substring match of their identifier, so no identifier may be
// empty, repeated or contained in another. Returns the broken rule, or empty.
std::string CheckIdentifiers(const std::vector<const std::optional<std::string>*>& ids,
                             std::string_view what);

// "club 3 ("Driver")" for messages.
std::string Describe(std::string_view what, std::size_t index,
                     const std::optional<std::string>& name);

}  // namespace Gorsefield
