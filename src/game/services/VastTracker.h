#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "engine/net/HttpClient.h"
#include "game/services/VastDocument.h"

namespace Gorsefield {

// Calls the tracking addresses one after another, so they reach the ad server in the order
// they were fired; it outlives the ad that filled it.
class VastTrackingQueue {
public:
    void Add(std::string url) { _urls.push_back(std::move(url)); }
    // Once a frame.
    void Pump(Engine::Net::HttpClient& client);
    bool Idle() const { return _urls.empty() && _request.Done(); }

private:
    std::deque<std::string> _urls;
    Engine::Net::HttpHandle _request;
};

// Which of one ad's tracking events went out: each at most once, quartiles as the playback
// passes them.
class VastTracker {
public:
    VastTracker(VastAd ad, std::shared_ptr<VastTrackingQueue> queue);

    // The ad started: its impressions, then "creativeView" and "start".
    void Started();
    void Progress(double seconds, double length);
    void Completed();
    void Skipped();
    // The ad's error addresses with `code`; once per ad.
    void Failed(int code);

private:
    void Fire(const std::string& event);

    VastAd _ad;
    std::shared_ptr<VastTrackingQueue> _queue;
    std::set<std::string> _fired;
};

}  // namespace Gorsefield
