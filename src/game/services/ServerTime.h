#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Gorsefield::ServerTime {

// The backend's answer as a device-local time. Only ISO 8601 is read ("2026-12-24T18:00:00Z",
// with an offset, a fraction, or no zone for a local time), optionally as a JSON string;
// day-first or month-first forms are refused rather than guessed.
std::optional<Engine::DateTime> Parse(std::string_view text);
// An instant as the device's local time (the pinned zone when the wall clock is pinned).
Engine::DateTime ToDeviceLocal(std::int64_t unixMilliseconds);

}  // namespace Gorsefield::ServerTime
