#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/services/AdService.h"

namespace Gorsefield::Testing {

// An ad service a test drives by hand: it says which placements are ready, records what was
// shown and ends the ad when told.
struct FakeAdService : AdService {
    std::set<std::string> ready;
    int initializations = 0;
    bool initialized = false;
    std::vector<std::string> shown;
    std::function<void(AdShowResult)> pending;

    void Initialize(const std::string&, bool) override {
        ++initializations;
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    bool IsReady(std::string_view placement) const override {
        return ready.count(std::string(placement)) > 0;
    }
    void Show(std::string_view placement, std::function<void(AdShowResult)> onResult) override {
        shown.emplace_back(placement);
        ready.erase(std::string(placement));
        pending = std::move(onResult);
    }
    bool IsShowing() const override { return static_cast<bool>(pending); }
    void End(AdShowResult result) {
        auto done = std::move(pending);
        pending = {};
        if (done) done(result);
    }
};

}  // namespace Gorsefield::Testing
