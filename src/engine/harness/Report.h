#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine::Harness {

// The JSON record of a harness run. Keys keep the order they were added in and numbers are
// written as stored, so a seed, a script and a binary always give the same bytes.
class Report {
public:
    nlohmann::ordered_json& Root() { return root_; }
    // An object or array under the root, created on first use.
    nlohmann::ordered_json& Section(const std::string& name);
    bool Write(const std::filesystem::path& file, std::string& error) const;

    // Game times go in with four decimals, enough to tell frames apart at any rate we run.
    static double Seconds(double t);

private:
    nlohmann::ordered_json root_ = nlohmann::ordered_json::object();
};

}  // namespace Engine::Harness
