#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Subsystem.h"
#include "engine/net/HttpRequest.h"

namespace Engine {
class Runtime;
}

namespace Engine::Net {

class HttpTransfers;

// What a request leaves behind: done once it completed, failed or was cancelled.
struct HttpResult {
    bool done = false;
    HttpResponse response;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// The caller's hold on one request. Letting it go cancels the request, so a screen that closes
// or a component that dies never gets called back.
class HttpHandle {
public:
    HttpHandle() = default;
    HttpHandle(HttpHandle&& other) noexcept;
    HttpHandle& operator=(HttpHandle&& other) noexcept;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    ~HttpHandle();

    bool Valid() const { return static_cast<bool>(result_); }
    bool Done() const { return !result_ || result_->done; }
    // Only meaningful once Done().
    const HttpResponse& Response() const;
    // Stops the request; its callback is not called.
    void Cancel();
    // For routines: `co_await handle.Wait();` goes on in the frame the request finished.
    Routine Wait() const;

private:
    friend class HttpClient;
    HttpHandle(std::weak_ptr<HttpTransfers> transfers, std::uint64_t id,
               std::shared_ptr<HttpResult> result)
        : transfers_(std::move(transfers)), id_(id), result_(std::move(result)) {}

    std::weak_ptr<HttpTransfers> transfers_;
    std::uint64_t id_ = 0;
    std::shared_ptr<HttpResult> result_;
};

// The game's one HTTP path: curl's multi interface, polled once a frame before Update, so
// every callback runs on the main thread and no frame waits on the network.
class HttpClient : public Subsystem {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Of(Runtime& runtime);

    // Starts `request`; `onDone` (optional) runs on a later frame's poll unless the handle
    // was let go first.
    HttpHandle Send(HttpRequest request, HttpCallback onDone = {});
    // Drives the transfers and delivers what finished. The frame calls it; tests may too.
    void Poll();
    std::size_t InFlight() const;

    // Real time, for the fault runs: the longest poll and the longest frame seen so far.
    double LongestPollMs() const { return longestPollMs_; }
    double LongestFrameMs() const { return longestFrameMs_; }
    // Frames longer than a visible hitch (50 ms), and how many frames were measured.
    std::uint64_t SlowFrames() const { return slowFrames_; }
    std::uint64_t MeasuredFrames() const { return measuredFrames_; }

    void OnInput() override;

private:
    std::shared_ptr<HttpTransfers> transfers_;
    std::chrono::steady_clock::time_point lastFrame_{};
    double longestPollMs_ = 0.0;
    double longestFrameMs_ = 0.0;
    std::uint64_t slowFrames_ = 0;
    std::uint64_t measuredFrames_ = 0;
};

}  // namespace Engine::Net
