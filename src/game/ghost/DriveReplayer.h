#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Subsystem.h"
#include "game/ghost/DriveRecord.h"

namespace Engine {
class Runtime;
}

namespace Gorsefield {

// Feeds a record's inputs back, each in the frame it was taken in, before that frame samples
// its input: on the simulated clock the run then plays the recorded drive again exactly.
class DriveReplayer : public Engine::Subsystem {
public:
    void Load(Engine::Runtime& runtime, std::vector<DriveRecord::TimedInput> inputs);
    void OnInput() override;

private:
    Engine::Runtime* _runtime = nullptr;
    std::vector<DriveRecord::TimedInput> _inputs;
    std::size_t _next = 0;
};

// "same" or what differs between a replayed drive and its record, for the replay's verdict.
std::string CompareDrives(const DriveRecord& recorded, const DriveRecord& replayed);

}  // namespace Gorsefield
