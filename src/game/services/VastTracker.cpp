/*
 * Turns playback moments into tracking calls. VastTracker decides which addresses are due and adds
 * them to the shared queue, and Pump sends them one by one. The set of fired names, which also
 * holds "impression" and "error", keeps a repeated report from adding anything twice.
 */
#include "game/services/VastTracker.h"

#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

void VastTrackingQueue::Pump(Engine::Net::HttpClient& client) {
    // Waiting for the previous request is what keeps the calls in order.
    if (!_request.Done() || _urls.empty()) return;
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(_urls.front());
    _urls.pop_front();
    // A pixel or nothing comes back; the answer does not matter.
    _request = client.Send(std::move(request));
}

VastTracker::VastTracker(VastAd ad, std::shared_ptr<VastTrackingQueue> queue)
    : _ad(std::move(ad)), _queue(std::move(queue)) {}

void VastTracker::Fire(const std::string& event) {
    // The name is marked even when the ad has no address for it.
    if (!_fired.insert(event).second) return;
    for (const VastTracking& t : _ad.tracking)
        if (t.event == event) _queue->Add(t.url);
}

void VastTracker::Started() {
    if (!_fired.insert("impression").second) return;
    for (const std::string& url : _ad.impressions)
        _queue->Add(url);
    Fire("creativeView");
    Fire("start");
}

void VastTracker::Progress(double seconds, double length) {
    // The ad's stated duration wins over the player's length. At 11 of 20 seconds the share is
    // 0.55, so a late first report still fires firstQuartile and then midpoint.
    const double total = _ad.duration > 0.0 ? _ad.duration : length;
    if (total <= 0.0) return;
    const double share = seconds / total;
    if (share >= 0.25) Fire("firstQuartile");
    if (share >= 0.5) Fire("midpoint");
    if (share >= 0.75) Fire("thirdQuartile");
}

void VastTracker::Completed() {
    // Catches up on quartiles that no Progress call reported; those already sent are skipped.
    Fire("firstQuartile");
    Fire("midpoint");
    Fire("thirdQuartile");
    Fire("complete");
}

void VastTracker::Skipped() {
    Fire("skip");
}

void VastTracker::Failed(int code) {
    if (!_fired.insert("error").second) return;
    for (const std::string& url : _ad.errors)
        _queue->Add(WithErrorCode(url, code));
}

}  // namespace Gorsefield
