#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Engine::Net {

// The HTTP date form servers send in "Date" ("Sun, 06 Nov 1994 08:49:37 GMT"), as a UTC time.
// The obsolete forms are refused: a server that sends them is not worth trusting with a date.
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace Engine::Net
