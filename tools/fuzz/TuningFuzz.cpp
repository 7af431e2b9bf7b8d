// Fuzzes the tuning files (content/tuning/*.json) through the readers that take them apart:
// every section and key read as each type the scene builders ask for, the wave table, the
// curtain motion, the ball's tuning, the upgrade prices and the sound list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/audio/SoundList.h"
#include "game/course/BallTuning.h"
#include "game/data/UpgradeCost.h"
#include "game/scenes/CurtainAnimation.h"
#include "game/scenes/TuningJson.h"
#include "game/scenes/WaveContent.h"

namespace {

using Gorsefield::TuningJson::json;

void Finite(float v) {
    if (!std::isfinite(v)) __builtin_trap();
}

void ReadEverything(const json& doc, int depth) {
    namespace T = Gorsefield::TuningJson;
    if (!doc.is_object() || depth > 3) return;
    for (const auto& [key, value] : doc.items()) {
        (void)T::Value(doc, key.c_str(), 0);
        Finite(T::Value(doc, key.c_str(), 1.0f));
        (void)T::Value(doc, key.c_str(), false);
        const auto pair = T::Pair(doc, key.c_str(), {0.0f, 0.0f});
        Finite(pair.x);
        Finite(pair.y);
        ReadEverything(T::Section(doc, key.c_str()), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto text = FuzzInput::Text(data, size);
    const auto file = FuzzInput::Write("tuning.json", text);
    const json doc = Gorsefield::TuningJson::Read(file, "FUZZ", "defaults");
    ReadEverything(doc, 0);
    (void)Gorsefield::ReadWaveTable(doc);
    (void)Gorsefield::ReadCurtainMotion(doc);

    Gorsefield::BallTuning ball;
    std::string error;
    if (Gorsefield::LoadBallTuning(file, ball, error)) {
        Finite(ball.radius);
        Finite(ball.mass);
    }
    (void)Gorsefield::ParseUpgradeCosts(text, error);
    // The content folder is the fuzzer's own, empty: clips are looked up and not found.
    (void)Gorsefield::LoadSoundList(file, FuzzInput::Folder() / "content");
    return 0;
}
