/*
 * Gives the current date and time from the system clock or, while pinned, from a fixed start plus
 * the engine's game time. Now and UtcNow derive from the same milliseconds and differ in the kind
 * of DateTime they build. One mutex guards the pin, so a reader sees its start and offset as a
 * pair.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/core/Runtime.h"

namespace Engine::WallClock {
namespace {

struct Pinned {
    std::int64_t startMs = 0;
    int offsetMinutes = 0;
};

struct ClockState {
    std::mutex mutex;
    std::optional<Pinned> pinned;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Rounds down to whole milliseconds: 1.2345 s gives 1234. With no current Runtime it gives 0, so a
// pinned clock stands still at its start.
std::int64_t GameMilliseconds() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? static_cast<std::int64_t>(std::floor(r->GetTime().now * 1000.0)) : 0;
}

std::int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DateTime Now() {
    std::lock_guard lock(State().mutex);
    if (const auto& p = State().pinned)
        return DateTime::FromUnixMillisecondsLocal(p->startMs + GameMilliseconds(),
                                                   p->offsetMinutes);
    return DateTime::FromUnixMilliseconds(SystemMilliseconds(), DateTimeKind::Local);
}

DateTime UtcNow() {
    std::lock_guard lock(State().mutex);
    const std::int64_t ms =
        State().pinned ? State().pinned->startMs + GameMilliseconds() : SystemMilliseconds();
    return DateTime::FromUnixMilliseconds(ms, DateTimeKind::Utc);
}

void Pin(const DateTime& start) {
    std::lock_guard lock(State().mutex);
    // Only a Local start carries its own offset; other kinds are pinned with offset 0.
    const int offset = start.Kind() == DateTimeKind::Local ? start.OffsetMinutes() : 0;
    State().pinned = Pinned{start.ToUnixMilliseconds(), offset};
}

void Unpin() {
    std::lock_guard lock(State().mutex);
    State().pinned.reset();
}

bool IsPinned() {
    std::lock_guard lock(State().mutex);
    return State().pinned.has_value();
}

}  // namespace Engine::WallClock
