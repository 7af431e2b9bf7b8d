#include "engine/harness/Report.h"

#include <cmath>

#include "engine/platform/AtomicFile.h"

namespace Engine::Harness {

nlohmann::ordered_json& Report::Section(const std::string& name) {
    return root_[name];
}

bool Report::Write(const std::filesystem::path& file, std::string& error) const {
    return AtomicFile::Write(file, root_.dump(2) + "\n", &error);
}

double Report::Seconds(double t) {
    return std::nearbyint(t * 10000.0) / 10000.0;
}

}  // namespace Engine::Harness
