/*
 * Provides two sources of video ads that play through the same ad player. The first keeps a slot
 * per placement: loading asks the server for a VAST document, follows wrappers to further
 * documents, downloads the chosen video to the cache folder and marks the slot ready. Showing
 * empties the slot, and the end of the ad starts the next load. Its trackers share one queue,
 * which Update has to pump for the reports to go out. The second needs no network: it checks the
 * bundled videos once they are initialized and can show the same file again and again.
 */
#include "game/services/VastAdService.h"

#include "engine/core/Runtime.h"
#include "engine/net/UrlEncode.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/video/VideoDecoder.h"
#include "game/services/AdPlayer.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

namespace {

constexpr std::size_t kMaxDocumentBytes = 1u << 20;
// This is 32 MiB, against 1 MiB for a document. Both replace the 64 KiB limit that
// ServiceEndpoints::Get sets, which is too small for a video.
constexpr std::size_t kMaxMediaBytes = 32u << 20;
constexpr long kMediaTimeoutMs = 60'000;

// A type other than the two named here, including an empty one, is stored as ".mp4".
std::string Extension(const std::string& type) {
    if (type == "video/webm") return ".webm";
    if (type == "video/ogg") return ".ogv";
    return ".mp4";
}

// Shows `file` through the ad player; false when there is none or it does not play.
bool PlayAd(const std::filesystem::path& file, std::optional<double> skipOffset,
            std::function<void(double, double)> onProgress,
            std::function<void(AdShowResult)> onEnd) {
    AdPlayer* player = AdPlayer::Instance();
    if (!player) return false;
    return player->Play({file, skipOffset, std::move(onProgress), std::move(onEnd)});
}

}  // namespace

VastAdService::VastAdService(Engine::Runtime& runtime, std::string serverUrl,
                             std::filesystem::path cacheFolder)
    : _runtime(runtime), _serverUrl(std::move(serverUrl)), _cacheFolder(std::move(cacheFolder)) {}

VastAdService::~VastAdService() = default;

Engine::Net::HttpClient& VastAdService::Client() const {
    return Engine::Net::HttpClient::Of(_runtime);
}

// Only empty slots are loaded, so a second call neither restarts a running load nor throws away an
// ad that is ready. Without a server address or a game id nothing is requested.
void VastAdService::Initialize(const std::string& gameId, bool /*testMode*/) {
    _gameId = gameId;
    _initialized = !_serverUrl.empty() && !_gameId.empty();
    if (!_initialized) return;
    for (const char* placement : {DEFAULT_PLACEMENT, REWARDED_PLACEMENT})
        if (_slots[placement].state == State::Empty) Load(placement);
}

bool VastAdService::IsReady(std::string_view placement) const {
    const auto it = _slots.find(placement);
    return it != _slots.end() && it->second.state == State::Ready;
}

bool VastAdService::IsLoading(std::string_view placement) const {
    const auto it = _slots.find(placement);
    return it != _slots.end() && it->second.state == State::Loading;
}

// Zero stands for a placement never asked for, for one without an error, and also for a first
// document that failed to arrive or held no ad.
int VastAdService::LastError(std::string_view placement) const {
    const auto it = _slots.find(placement);
    return it == _slots.end() ? 0 : it->second.lastError;
}

void VastAdService::Load(const std::string& placement) {
    Slot& slot = _slots[placement];
    // Starting from a blank slot clears the wrapper depth, the visited addresses and the collected
    // tracking addresses, which would otherwise count against the new ad.
    slot = Slot{};
    slot.state = State::Loading;
    Fetch(placement, ServiceEndpoints::Join(_serverUrl, "https", "/vast") +
                         "?game_id=" + Engine::Net::UrlEncode(_gameId) +
                         "&placement=" + Engine::Net::UrlEncode(placement));
}

void VastAdService::Fetch(const std::string& placement, const std::string& url) {
    Slot& slot = _slots[placement];
    // Recorded before sending, so a wrapper that points back to this address, even its own, is
    // recognised as a loop.
    slot.visited.insert(url);
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(url);
    request.maxResponseBytes = kMaxDocumentBytes;
    // The reply handler captures the placement's name and looks the slot up again, instead of
    // holding a reference to it across the request.
    slot.request = Client().Send(std::move(request),
                                 [this, placement](const Engine::Net::HttpResponse& reply) {
                                     HandleDocument(placement, reply);
                                 });
}

// Code 0 ends the load quietly. Any other code is also reported to the addresses in the slot's ad,
// so whatever the chain has gathered must be stored there before this is called.
void VastAdService::Fail(Slot& slot, int code) {
    slot.state = State::Empty;
    slot.lastError = code;
    if (code == 0) return;
    VastTracker(slot.ad, _tracking).Failed(code);
}

void VastAdService::HandleDocument(const std::string& placement,
                                   const Engine::Net::HttpResponse& reply) {
    Slot& slot = _slots[placement];
    if (!reply.Succeeded()) {
        // Nothing known to tell about the first document; a wrapper's target is the 301 case.
        Fail(slot, slot.depth > 0 ? VastError::WrapperTimeout : 0);
        return;
    }
    VastResponse response = ParseVast(reply.body);
    switch (response.kind) {
        case VastResponse::Kind::Malformed:
            Engine::Log::Warning("ADS - " + placement + ": unreadable VAST: " + response.error);
            Fail(slot, VastError::XmlParse);
            return;
        case VastResponse::Kind::NoFill:
            Fail(slot, slot.depth > 0 ? VastError::NoAdsAfterWrapper : 0);
            return;
        case VastResponse::Kind::Wrapper: {
            VastAd chain = std::move(response.ad);
            // The slot collects the addresses of the whole chain, so each wrapper passed on the
            // way is told about the ad. This comes before the limit check so that a failure there
            // reaches the newest wrapper as well.
            chain.PrependAddresses(slot.ad);
            slot.ad = std::move(chain);
            ++slot.depth;
            // The depth has already been raised, so with a limit of N the Nth wrapper is still
            // followed and the next one fails.
            if (slot.depth > kMaxWrapperDepth || slot.visited.contains(response.adTagUri)) {
                Fail(slot, VastError::WrapperLimit);
                return;
            }
            Fetch(placement, response.adTagUri);
            return;
        }
        case VastResponse::Kind::InLine:
            break;
    }
    // The final ad takes over the wrappers' addresses; for an ad that came without a wrapper the
    // slot's ad is still blank.
    response.ad.PrependAddresses(slot.ad);
    slot.ad = std::move(response.ad);
    const std::optional<VastMediaFile> media = PickMediaFile(slot.ad.mediaFiles);
    if (!media) {
        Fail(slot, VastError::NoSupportedMedia);
        return;
    }
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(media->url);
    request.maxResponseBytes = kMaxMediaBytes;
    // A video takes longer than a document, so it gets one minute in all; the connect timeout
    // stays as configured.
    request.totalTimeoutMs = kMediaTimeoutMs;
    const std::string extension = Extension(media->type);
    slot.request = Client().Send(std::move(request),
                                 [this, placement, extension](const Engine::Net::HttpResponse& r) {
                                     HandleMedia(placement, extension, r);
                                 });
}

void VastAdService::HandleMedia(const std::string& placement, const std::string& extension,
                                const Engine::Net::HttpResponse& reply) {
    Slot& slot = _slots[placement];
    // Only a timeout has its own code here; an error status or another transport error is reported
    // as media not found.
    if (!reply.Succeeded()) {
        Fail(slot, reply.error == Engine::Net::HttpError::Timeout ? VastError::MediaTimeout
                                                                  : VastError::MediaNotFound);
        return;
    }
    // Named by the placement alone: what the server sends never picks a path.
    const std::filesystem::path file = _cacheFolder / (placement + extension);
    std::string error;
    if (!Engine::AtomicFile::Write(file, reply.body, &error)) {
        Engine::Log::Warning("ADS - cannot keep the ad: " + error);
        Fail(slot, VastError::MediaProblem);
        return;
    }
    // Checked before the slot becomes ready, so IsReady does not promise a video that the decoder
    // refuses.
    if (!Engine::CanDecodeVideo(file, error)) {
        Engine::Log::Warning("ADS - " + placement + ": the ad's video does not decode: " + error);
        Fail(slot, VastError::MediaProblem);
        return;
    }
    slot.file = file;
    slot.state = State::Ready;
}

// One ad plays at a time across all placements. When the slot is not ready or another ad is on,
// the callback gets Failed before this method returns.
void VastAdService::Show(std::string_view placementView,
                         std::function<void(AdShowResult)> onResult) {
    const std::string placement(placementView);
    Slot& slot = _slots[placement];
    if (slot.state != State::Ready || _showing) {
        if (onResult) onResult(AdShowResult::Failed);
        return;
    }
    // Shared because the progress and end callbacks both use it after this method has returned.
    auto tracker = std::make_shared<VastTracker>(slot.ad, _tracking);
    // The rewarded ad is watched to the end; an interstitial may be skipped when it says so.
    const std::optional<double> skip =
        placement == REWARDED_PLACEMENT ? std::nullopt : slot.ad.skipOffset;
    const std::filesystem::path file = slot.file;
    // Emptied before playback, so the same ad cannot be shown twice; the file path was copied out
    // first.
    slot.state = State::Empty;
    const bool playing = PlayAd(
        file, skip, [tracker](double played, double length) { tracker->Progress(played, length); },
        [this, tracker, placement, onResult](AdShowResult result) {
            // Cleared before the caller's callback runs, so that callback may already show an ad
            // of another placement.
            _showing = false;
            if (result == AdShowResult::Finished) tracker->Completed();
            if (result == AdShowResult::Skipped) tracker->Skipped();
            if (result == AdShowResult::Failed) tracker->Failed(VastError::MediaProblem);
            // The next ad for this placement, now that the file is free again.
            if (_initialized) Load(placement);
            if (onResult) onResult(result);
        });
    if (!playing) {
        tracker->Failed(VastError::MediaProblem);
        if (onResult) onResult(AdShowResult::Failed);
        return;
    }
    _showing = true;
    tracker->Started();
}

void VastAdService::Update() {
    _tracking->Pump(Client());
}

HouseAdService::HouseAdService(std::filesystem::path contentFolder)
    : _content(std::move(contentFolder)) {}

// Any placement other than the rewarded one gets the interstitial video.
std::filesystem::path HouseAdService::File(std::string_view placement) const {
    return _content / "ads" /
           (placement == REWARDED_PLACEMENT ? "house-rewarded.mp4" : "house-interstitial.mp4");
}

void HouseAdService::Initialize(const std::string& /*gameId*/, bool /*testMode*/) {
    _initialized = true;
    for (const char* placement : {DEFAULT_PLACEMENT, REWARDED_PLACEMENT}) {
        // A video that passed is not decoded again on a later call, while one that failed gets
        // another try.
        if (_ready.contains(placement)) continue;
        std::string error;
        if (Engine::CanDecodeVideo(File(placement), error)) {
            _ready.insert(placement);
        } else {
            Engine::Log::Warning("ADS - house ad: " + error);
        }
    }
}

// Showing does not remove a placement from the ready set; only a running ad makes it unready for a
// while.
bool HouseAdService::IsReady(std::string_view placement) const {
    return _initialized && !_showing && _ready.contains(placement);
}

void HouseAdService::Show(std::string_view placement, std::function<void(AdShowResult)> onResult) {
    const std::optional<double> skip =
        placement == REWARDED_PLACEMENT ? std::nullopt : std::optional<double>(kSkipOffset);
    // The test comes first, so the player is not touched when the placement is not ready. The
    // empty progress callback means that house ads report no progress.
    if (!IsReady(placement) || !PlayAd(File(placement), skip, {}, [this, onResult](AdShowResult r) {
            _showing = false;
            if (onResult) onResult(r);
        })) {
        if (onResult) onResult(AdShowResult::Failed);
        return;
    }
    _showing = true;
}

}  // namespace Gorsefield
