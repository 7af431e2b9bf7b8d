#pragma once

#include "engine/platform/DateTime.h"

// Dates and times of day (daily rewards, save stamps). Tests and the harness pin it to a
// start time; a pinned clock then moves with game time, so a scripted run sees the same
// dates on every machine and the real time never reaches a report.
namespace Engine::WallClock {

DateTime Now();     // local time
DateTime UtcNow();  // the same instant in UTC
void Pin(const DateTime& start);
void Unpin();
bool IsPinned();

}  // namespace Engine::WallClock
