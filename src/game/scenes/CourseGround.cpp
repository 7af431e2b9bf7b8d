/*
 * Takes the ground height from tuning/course.json under the content root, asking TuningJson afresh
 * on each call and keeping nothing.
 */
#include "game/scenes/CourseGround.h"

#include "game/scenes/TuningJson.h"

namespace Gorsefield {

float GroundY(const std::filesystem::path& contentRoot) {
    const TuningJson::json tuning = TuningJson::Read(
        contentRoot / "tuning" / "course.json", "COURSE", "the course uses its built-in tuning");
    return TuningJson::Value(tuning, "groundY", kGroundFallbackY);
}

}  // namespace Gorsefield
