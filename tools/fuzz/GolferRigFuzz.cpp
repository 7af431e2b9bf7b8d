// Fuzzes the golfer's rig and poses files: the input is read as both, and what reads is built
// into the golfer's animator.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/ContentPath.h"
#include "game/swing/GolferRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto file = FuzzInput::Write("golfer.json", FuzzInput::Text(data, size));
    Gorsefield::GolferRig rig;
    Gorsefield::GolferPoses poses;
    std::string error;
    const bool rigRead = Gorsefield::LoadGolferRig(file, rig, error);
    const bool posesRead = Gorsefield::LoadGolferPoses(file, poses, error);
    for (const Gorsefield::GolferPart& part : rig.parts) {
        if (!part.file.empty() && !Engine::ContentPath::IsRelative(part.file)) __builtin_trap();
        (void)rig.PathOf(part.name);
    }
    if (rigRead || posesRead) (void)Gorsefield::GolferAnimatorController(rig, poses);
    return 0;
}
