/*
 * Pushes recorded inputs into the runtime as the frame count reaches them, and puts into words how
 * two drives differ.
 */
#include "game/ghost/DriveReplayer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void DriveReplayer::Load(Engine::Runtime& runtime, std::vector<DriveRecord::TimedInput> inputs) {
    _runtime = &runtime;
    _inputs = std::move(inputs);
    _next = 0;
}

void DriveReplayer::OnInput() {
    if (!_runtime) return;
    const std::uint64_t frame = Engine::Time::FrameCount();
    // Relies on inputs sorted by frame, since the first one still ahead ends the loop. One whose
    // frame has already passed is pushed late, not dropped.
    while (_next < _inputs.size() && _inputs[_next].frame <= frame)
        _runtime->GetInput().Push(_inputs[_next++].event);
}

std::string CompareDrives(const DriveRecord& recorded, const DriveRecord& replayed) {
    std::string diff;
    char line[160];
    if (std::fabs(recorded.yards - replayed.yards) > 1e-4f) {
        std::snprintf(line, sizeof line, "%.1f yds, recorded %.1f; ", replayed.yards,
                      recorded.yards);
        diff += line;
    }
    if (recorded.outcome != replayed.outcome)
        diff += replayed.outcome + ", recorded " + recorded.outcome + "; ";
    if (recorded.coins != replayed.coins)
        diff += std::to_string(replayed.coins) + " coins, recorded " +
                std::to_string(recorded.coins) + "; ";
    if (diff.empty()) return "same";
    // Each difference ends in "; ", so the last two characters go: "3 coins, recorded 5; " becomes
    // "3 coins, recorded 5".
    diff.resize(diff.size() - 2);
    return diff;
}

}  // namespace Gorsefield
