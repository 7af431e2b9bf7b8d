#include "engine/harness/Report.h"

#include <cmath>

#include "engine/platform/AtomicFile.h"

namespace Engine::Harness {

nlohmann::ordered_json& Report::Section(const std::string& name) {
    return root_[name];
}

bool Report::Write(const std::filesystem::path& file, std::string& error) const {
    // Texts from the game (a file name, an error) need not be UTF-8: such bytes become U+FFFD
    // instead of an exception that would lose the whole report.
    return AtomicFile::WriteUnflushed(
        file, root_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
        &error);
}

double Report::Seconds(double t) {
    return std::nearbyint(t * 10000.0) / 10000.0;
}

}  // namespace Engine::Harness
