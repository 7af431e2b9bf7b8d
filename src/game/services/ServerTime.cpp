#include "game/services/ServerTime.h"

#include "engine/platform/WallClock.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield::ServerTime {

Engine::DateTime ToDeviceLocal(std::int64_t unixMilliseconds) {
    if (Engine::WallClock::IsPinned())
        return Engine::DateTime::FromUnixMillisecondsLocal(
            unixMilliseconds, Engine::WallClock::Now().OffsetMinutes());
    return Engine::DateTime::FromUnixMilliseconds(unixMilliseconds, Engine::DateTimeKind::Local);
}

std::optional<Engine::DateTime> Parse(std::string_view text) {
    text = Xml::TrimXmlSpace(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = Xml::TrimXmlSpace(text.substr(1, text.size() - 2));
    // Only the full date-time form: a bare date or a time alone is not the server's clock.
    if (text.find('T') == std::string_view::npos) return std::nullopt;
    const auto parsed = Engine::DateTime::Parse(text);
    if (!parsed) return std::nullopt;
    if (parsed->Kind() == Engine::DateTimeKind::Unspecified) {
        // No zone: ISO 8601 reads it as local time already; stamp it with the device's zone.
        const auto local = ToDeviceLocal(parsed->ToUnixMilliseconds());
        return Engine::DateTime::FromTicks(parsed->Ticks(), Engine::DateTimeKind::Local,
                                           local.OffsetMinutes());
    }
    return ToDeviceLocal(parsed->ToUnixMilliseconds());
}

}  // namespace Gorsefield::ServerTime
