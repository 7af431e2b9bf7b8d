/*
 * Moves events from Record through a bounded queue to a remote service and keeps that queue in a
 * file. Pump, called each frame, saves changes, drops expired events and sends the front of the
 * queue as one batch; HandleReply then removes the batch or schedules a retry. The first _inFlight
 * events belong to the running request and stay in the queue until its reply, so whatever removes
 * events meanwhile must leave them in place.
 */
#include "game/services/AnalyticsService.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace Gorsefield {

namespace {

// Writing the queue on every event would sync the disk several times a second.
constexpr double kSaveInterval = 10.0;
// Far more than the largest queue takes.
constexpr std::size_t kMaxQueueFileBytes = 4u << 20;

}  // namespace

AnalyticsService::AnalyticsService(std::string name, Limits limits)
    : _name(std::move(name)), _limits(limits) {}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::SetQueueFile(std::filesystem::path file) {
    // Loaded events go to the back of the queue, so the file should be set before the first
    // Record: Pump relies on the oldest events being in front.
    _queueFile = std::move(file);
    LoadQueue();
}

void AnalyticsService::LoadQueue() {
    if (_queueFile.empty()) return;
    nlohmann::json stored;
    Engine::JsonFile::Limits limits;
    limits.maxBytes = kMaxQueueFileBytes;
    const Engine::JsonFile::Result read = Engine::JsonFile::Read(_queueFile, stored, limits);
    if (!read) {
        // A missing file is normal when nothing was left to send, so it gives no warning.
        if (!read.Missing())
            Engine::Log::Warning("ANALYTICS - " + _name +
                                 " - unreadable queue left aside: " + read.error);
        return;
    }
    if (!stored.is_array()) return;
    std::size_t unreadable = 0;
    for (const nlohmann::json& entry : stored) {
        AnalyticsEvent event;
        if (FromStored(entry, event)) {
            _queue.push_back(std::move(event));
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) Drop(unreadable, "unreadable in the stored queue");
    if (_queue.size() > _limits.maxQueued) {
        const std::size_t extra = _queue.size() - _limits.maxQueued;
        // The oldest go first: with 1005 events loaded and a bound of 1000, the first 5 are
        // erased.
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(extra));
        Drop(extra, "over the queue's bound");
    }
}

void AnalyticsService::Record(AnalyticsEvent event) {
    if (!Configured()) return;
    // Accept may also change the event to fit the service, so it runs before the event is queued.
    if (!Accept(event)) {
        Drop(1, "not accepted by the service");
        return;
    }
    if (_queue.size() >= _limits.maxQueued) {
        // The oldest waiting event makes room; one already in flight cannot be taken back.
        if (_inFlight < _queue.size()) {
            // Index _inFlight is the first event not being sent: with 25 in flight, the one at
            // index 25 goes. Erasing at the front would shift the batch, and HandleReply would
            // remove an event that was never sent.
            _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(_inFlight));
            Drop(1, "over the queue's bound");
        } else {
            Drop(1, "over the queue's bound");
            return;
        }
    }
    _queue.push_back(std::move(event));
    _dirty = true;
}

void AnalyticsService::Drop(std::size_t count, const char* why) {
    // Only counts and logs; taking the events out of the queue is the caller's part.
    _dropped += count;
    Engine::Log::Warning("ANALYTICS - " + _name + " - dropped " + std::to_string(count) +
                         " event(s), " + why + "; " + std::to_string(_dropped) + " so far");
}

void AnalyticsService::Pump(Engine::Net::HttpClient& client, double now, bool allowed) {
    if (!allowed) return;
    // Comes before the returns below, so the file is kept up to date while a request runs or a
    // retry waits. _savedAt starts far in the past, so the first change is saved at once.
    if (_dirty && now - _savedAt >= kSaveInterval) {
        _savedAt = now;
        SaveQueue(allowed);
    }
    if (_inFlight > 0 || _queue.empty() || now < _retryAt) return;
    // The queue is in the order events came, so the expired ones are at its front.
    const long long nowMs = Engine::WallClock::UtcNow().ToUnixMilliseconds();
    std::size_t expired = 0;
    while (expired < _queue.size() && Expired(_queue[expired], nowMs))
        ++expired;
    if (expired > 0) {
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(expired));
        _dirty = true;
        Drop(expired, "too old for the service");
        if (_queue.empty()) return;
    }
    // The wait starts at the first Pump that gets here with events, not at Record. With the
    // default limits, 3 events first seen at 10.0 go out at 12.0, while 25 go at once.
    if (_firstQueuedAt < 0.0) _firstQueuedAt = now;
    const bool full = _queue.size() >= _limits.maxBatch;
    if (!full && now - _firstQueuedAt < _limits.batchDelay) return;
    // With 30 events queued and the default batch of 25, 25 are copied into the request and 5 wait
    // for the next one.
    _inFlight = std::min(_queue.size(), _limits.maxBatch);
    const std::vector<AnalyticsEvent> batch(
        _queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(_inFlight));
    // The reply is handled with the time it arrives, so a retry delay counts from the failure and
    // not from the send.
    _request = client.Send(BuildRequest(batch), [this](const Engine::Net::HttpResponse& r) {
        HandleReply(r, Engine::Time::NowPrecise());
    });
}

void AnalyticsService::HandleReply(const Engine::Net::HttpResponse& reply, double now) {
    // The bound keeps the erase below within the queue, whatever its size is when the reply comes.
    const std::size_t count = std::min(_inFlight, _queue.size());
    _inFlight = 0;
    // Transport errors, 5xx, 429 (too many requests) and 408 (timeout) may pass, so the batch is
    // kept. Another failure, such as 400, is final for it.
    const bool unreachable = reply.error != Engine::Net::HttpError::None || reply.status >= 500 ||
                             reply.status == 429 || reply.status == 408;
    if (unreachable) {
        // Kept for later, on disk as well; the next try waits longer each time.
        _currentRetryDelay = _currentRetryDelay <= 0.0
                                 ? _limits.retryDelay
                                 : std::min(_currentRetryDelay * 2.0, _limits.longestRetryDelay);
        // With the default limits, failures in a row wait 5, 10, 20, 40, 80 and then 120 seconds
        // each time.
        _retryAt = now + _currentRetryDelay;
        _dirty = true;
        // Makes the save interval look long past, so the next Pump writes the queue without
        // waiting.
        _savedAt = -1.0e9;
        return;
    }
    _currentRetryDelay = 0.0;
    _retryAt = 0.0;
    // Sent and refused batches both leave the queue. Events recorded meanwhile were added behind
    // them and stay, with a fresh batch delay.
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    _firstQueuedAt = -1.0;
    _dirty = true;
    if (reply.Succeeded()) {
        _sent += count;
    } else {
        // The service refused the batch itself: sending it again would only be refused again.
        Drop(count, ("refused with status " + std::to_string(reply.status)).c_str());
    }
}

void AnalyticsService::SaveQueue(bool allowed) {
    if (!allowed || !_dirty || _queueFile.empty()) return;
    _dirty = false;
    // An empty queue removes the file, or a later run would load and send the old events again.
    if (_queue.empty()) {
        std::error_code ec;
        std::filesystem::remove(_queueFile, ec);
        return;
    }
    nlohmann::json stored = nlohmann::json::array();
    for (const AnalyticsEvent& e : _queue)
        stored.push_back(ToStored(e));
    std::string error;
    if (!Engine::AtomicFile::Write(_queueFile, stored.dump(), &error))
        Engine::Log::Warning("ANALYTICS - " + _name + " - cannot keep the queue: " + error);
}

void AnalyticsService::Forget() {
    // Cancelled before the queue is cleared, since the request's callback works on that queue.
    _request.Cancel();
    _request = {};
    _inFlight = 0;
    _queue.clear();
    _firstQueuedAt = -1.0;
    _retryAt = 0.0;
    _currentRetryDelay = 0.0;
    // With nothing marked as changed, a later SaveQueue writes nothing until a new event is
    // recorded. The path itself is kept, so agreeing again uses the same file.
    _dirty = false;
    if (!_queueFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(_queueFile, ec);
    }
}

}  // namespace Gorsefield
