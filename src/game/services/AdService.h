#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Gorsefield {

// How a shown ad ended.
enum class AdShowResult { Failed, Skipped, Finished };

const char* ToString(AdShowResult result);

// The ad service as the ads manager sees it: set up under the game's identifier, asked per
// placement whether an ad is ready, and told to show one. "Ready" means an ad is in hand and
// can be played at once.
class AdService {
public:
    // The interstitial's placement; the rewarded ad has its own.
    static constexpr const char* DEFAULT_PLACEMENT = "video";
    static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";

    virtual ~AdService() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // `onResult` (may be empty) runs once, when the ad ends or cannot be played.
    virtual void Show(std::string_view placement, std::function<void(AdShowResult)> onResult) = 0;
    // True while an ad covers the game.
    virtual bool IsShowing() const = 0;
    // Once a frame, for the work the service does in the background.
    virtual void Update() {}
    // False for ads that come without the network (the house ads).
    virtual bool NeedsNetwork() const { return true; }
};

// No ad server configured: never initialised, nothing ever ready.
class NoAdService : public AdService {
public:
    void Initialize(const std::string&, bool) override {}
    bool IsInitialized() const override { return false; }
    bool IsReady(std::string_view) const override { return false; }
    void Show(std::string_view, std::function<void(AdShowResult)> onResult) override {
        if (onResult) onResult(AdShowResult::Failed);
    }
    bool IsShowing() const override { return false; }
};

}  // namespace Gorsefield
