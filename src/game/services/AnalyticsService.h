#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/services/AnalyticsEvent.h"

namespace Gorsefield {

// The part both analytics services share: events wait in a bounded queue, go out in batches
// on the HTTP client (one request at a time, never waiting in a frame), stay queued while the
// service cannot be reached (kept on disk, so a later run sends them), and whatever has to be
// let go is counted instead of vanishing. A service says only how a batch is sent.
class AnalyticsService {
public:
    struct Limits {
        std::size_t maxQueued = 1000;
        std::size_t maxBatch = 25;
        // A first event waits this long for others to share its request.
        double batchDelay = 2.0;
        // After a failed send the next try waits this long, doubling up to the longest.
        double retryDelay = 5.0;
        double longestRetryDelay = 120.0;
    };

    AnalyticsService(std::string name, Limits limits);
    virtual ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    const std::string& Name() const { return _name; }
    // False when the deployment names no endpoint or key: the service then records nothing.
    virtual bool Configured() const = 0;

    // The queue's file; empty keeps it in memory only. Loads what an earlier run left.
    void SetQueueFile(std::filesystem::path file);
    const std::filesystem::path& QueueFile() const { return _queueFile; }
    // The id the services know this installation by.
    void SetClientId(std::string id) { _clientId = std::move(id); }

    void Record(AnalyticsEvent event);
    // Once a frame. `allowed` is the player's consent: without it nothing leaves the game and
    // nothing is written to disk.
    void Pump(Engine::Net::HttpClient& client, double now, bool allowed);
    // Writes the queue now if it changed (and consent allows); Pump does it every few seconds.
    void SaveQueue(bool allowed);
    // Consent withdrawn: the queue, its file and any request in flight go.
    void Forget();

    std::size_t Queued() const { return _queue.size(); }
    std::size_t Dropped() const { return _dropped; }
    std::size_t Sent() const { return _sent; }
    bool Sending() const { return _inFlight > 0; }

protected:
    // One request carrying `batch`, in the service's own protocol.
    virtual Engine::Net::HttpRequest BuildRequest(
        const std::vector<AnalyticsEvent>& batch) const = 0;
    // Brings an event within what the service accepts; false when it cannot be sent at all.
    virtual bool Accept(AnalyticsEvent& /*event*/) const { return true; }
    // An event the service would no longer take at `nowMs` (too old), dropped before sending.
    virtual bool Expired(const AnalyticsEvent& /*event*/, long long /*nowMs*/) const {
        return false;
    }
    const std::string& ClientId() const { return _clientId; }

private:
    void Drop(std::size_t count, const char* why);
    void HandleReply(const Engine::Net::HttpResponse& reply, double now);
    void LoadQueue();

    std::string _name;
    Limits _limits;
    std::string _clientId;
    std::filesystem::path _queueFile;
    std::deque<AnalyticsEvent> _queue;
    std::size_t _inFlight = 0;  // the queue's first events, while their request runs
    Engine::Net::HttpHandle _request;
    double _firstQueuedAt = -1.0;
    double _retryAt = 0.0;
    double _currentRetryDelay = 0.0;
    std::size_t _dropped = 0;
    std::size_t _sent = 0;
    bool _dirty = false;
    double _savedAt = -1.0e9;
};

}  // namespace Gorsefield
