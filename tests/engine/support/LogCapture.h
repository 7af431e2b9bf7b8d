#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace Engine::Testing {

// Collects the log lines at `minimum` and above for as long as it lives.
struct LogCapture {
    std::vector<std::string> lines;
    explicit LogCapture(Log::Level minimum = Log::Level::Warning) {
        Log::SetSink([this, minimum](Log::Level level, std::string_view line) {
            if (level >= minimum) lines.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
};

}  // namespace Engine::Testing
