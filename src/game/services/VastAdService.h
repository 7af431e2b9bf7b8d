#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/net/HttpClient.h"
#include "game/services/AdService.h"
#include "game/services/VastDocument.h"
#include "game/services/VastTracker.h"

namespace Engine {
class Runtime;
}

namespace Gorsefield {

// Ads from a VAST 4 server: for each placement it fetches "<server>/vast?game_id=..&placement=.."
// and follows wrappers (at most five, never the same address twice) to an inline ad, picks a
// media file we decode, downloads it and checks that it decodes. Only then is the placement
// ready. Failures call the ad's error addresses with the VAST code; the next Initialize tries
// again. Shown ads call their impression and tracking addresses, each once, in order.
class VastAdService : public AdService {
public:
    static constexpr int kMaxWrapperDepth = 5;

    VastAdService(Engine::Runtime& runtime, std::string serverUrl,
                  std::filesystem::path cacheFolder);
    ~VastAdService() override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, std::function<void(AdShowResult)> onResult) override;
    bool IsShowing() const override { return _showing; }
    void Update() override;

    // For tests: whether a placement's fetch is under way, and the last VAST error code.
    bool IsLoading(std::string_view placement) const;
    int LastError(std::string_view placement) const;

private:
    enum class State { Empty, Loading, Ready };
    struct Slot {
        State state = State::Empty;
        VastAd ad;  // the chain's addresses so far, then the whole ad
        std::set<std::string> visited;
        int depth = 0;
        std::filesystem::path file;
        Engine::Net::HttpHandle request;
        int lastError = 0;
    };

    void Load(const std::string& placement);
    void Fetch(const std::string& placement, const std::string& url);
    void HandleDocument(const std::string& placement, const Engine::Net::HttpResponse& reply);
    void HandleMedia(const std::string& placement, const std::string& extension,
                     const Engine::Net::HttpResponse& reply);
    void Fail(Slot& slot, int code);
    Engine::Net::HttpClient& Client() const;

    Engine::Runtime& _runtime;
    std::string _serverUrl;
    std::filesystem::path _cacheFolder;
    std::string _gameId;
    bool _initialized = false;
    bool _showing = false;
    std::map<std::string, Slot, std::less<>> _slots;
    std::shared_ptr<VastTrackingQueue> _tracking = std::make_shared<VastTrackingQueue>();
};

// The house ads in the content folder ("ads/house-interstitial.mp4" for the interstitial,
// "ads/house-rewarded.mp4" for the rewarded ad), for test mode: no network, no tracking. A
// placement is ready once its file is found to decode.
class HouseAdService : public AdService {
public:
    // The interstitial may be closed after this many seconds.
    static constexpr double kSkipOffset = 3.0;

    explicit HouseAdService(std::filesystem::path contentFolder);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, std::function<void(AdShowResult)> onResult) override;
    bool IsShowing() const override { return _showing; }
    bool NeedsNetwork() const override { return false; }

private:
    std::filesystem::path File(std::string_view placement) const;

    std::filesystem::path _content;
    bool _initialized = false;
    bool _showing = false;
    std::set<std::string, std::less<>> _ready;
};

}  // namespace Gorsefield
