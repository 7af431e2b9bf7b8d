/*
 * Sends log text to the engine's debug log and formats floats as text.
 */
#include "game/core/Helper.h"

#include <charconv>
#include <system_error>

#include "engine/platform/Log.h"

namespace Tallowmere {

void Helper::Log(std::string_view message) {
#ifdef GORSEFIELD_RELEASE
    (void)message;
#else
    Engine::Log::Debug(message);
#endif
}

std::string Helper::PlainDecimal(float value) {
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (value == 0.0f) value = 0.0f;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace Tallowmere
