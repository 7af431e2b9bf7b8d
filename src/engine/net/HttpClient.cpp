/*
 * Runs HTTP requests alongside the frame loop over one curl multi handle per client. Send passes
 * the request to HttpTransfers::Add, which sets up a curl easy handle and stores the transfer by
 * id. OnInput calls Poll each time, where curl moves data through OnBody and OnHeader; finished
 * transfers are collected, their shared HttpResult is filled and their callbacks run. The caller's
 * HttpHandle shares that result, holds the transfers only weakly and cancels its request when
 * destroyed, so it must be kept as long as the reply is wanted. Nothing here locks: use a client
 * from one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine::Net {

namespace {

// Request bodies go up in pieces at least this big (fewer round trips for uploads).
constexpr long kUploadBufferBytes = 512 * 1024;
// A frame this long is a hitch the player sees.
constexpr double kSlowFrameMs = 50.0;

// curl's global setup has to come before its other calls and belongs to the process, so call_once
// covers several clients.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the web: no file://, no other protocol curl happens to know.
bool IsWebAddress(std::string_view url) {
    const auto starts = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Returns a view into the caller's text. Line ends are cut only at the back, where header lines
// from curl carry them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

HttpError ErrorOf(CURLcode code, bool overflowed) {
    // Must come first: when a callback refuses data curl reports a write error, which would
    // otherwise end up as Transfer.
    if (overflowed) return HttpError::TooLarge;
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpError::Tls;
        case CURLE_URL_MALFORMAT:
            return HttpError::Invalid;
        default:
            return HttpError::Transfer;
    }
}

}  // namespace

// Every live transfer, keyed by the id its handle holds.
class HttpTransfers {
public:
    // Owns its curl handle and header list. curl keeps the address of this object, its body and
    // its error buffer, so it can't be copied and lives behind a unique_ptr that keeps it in
    // place.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::string requestBody;  // curl reads it in place until the end
        HttpResponse response;
        std::size_t limit = 0;
        // Header and body bytes count together against limit.
        std::size_t received = 0;
        bool overflowed = false;
        // Set when the transfer never joined the multi handle; the next Poll reports it, and Drop
        // must not remove it there.
        bool startFailed = false;
        // Shared with the HttpHandle, so the outcome outlives this transfer.
        std::shared_ptr<HttpResult> result;
        HttpCallback onDone;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        Transfer() = default;
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
        ~Transfer() {
            // The easy handle goes first because it still refers to the header list.
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(headerList);
        }
    };

    HttpTransfers() : multi_(curl_multi_init()) {}
    HttpTransfers(const HttpTransfers&) = delete;
    HttpTransfers& operator=(const HttpTransfers&) = delete;
    // Settling the results lets anyone waiting on them finish. The transfers are cleared before
    // the multi handle, so their easy handles are gone by the time it is cleaned up.
    ~HttpTransfers() {
        for (auto& [id, t] : live_)
            Drop(*t, HttpError::Cancelled, "the HTTP client closed");
        live_.clear();
        if (multi_) curl_multi_cleanup(multi_);
    }

    std::uint64_t Add(HttpRequest request, HttpCallback onDone, std::shared_ptr<HttpResult> result);
    void Cancel(std::uint64_t id) {
        auto it = live_.find(id);
        // A finished transfer has already left the map, so a late cancel does nothing.
        if (it == live_.end()) return;
        Drop(*it->second, HttpError::Cancelled, "cancelled");
        live_.erase(it);
    }
    void Poll();
    std::size_t Count() const { return live_.size(); }

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
    bool Configure(Transfer& t, const HttpRequest& request, std::uint64_t id);

    // Takes the transfer off the multi handle and settles its result without a callback.
    void Drop(Transfer& t, HttpError error, std::string text) {
        if (t.easy && !t.startFailed) curl_multi_remove_handle(multi_, t.easy);
        t.result->done = true;
        t.result->response = HttpResponse{};
        t.result->response.error = error;
        t.result->response.errorText = std::move(text);
    }

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> live_;
    // Ids start at 1; 0 is what a moved-from handle holds and matches no transfer.
    std::uint64_t lastId_ = 0;
};

// curl calls this during Poll for each piece of body. A piece that would pass the limit is refused
// whole: with a limit of 1000 and 900 received, 200 more bytes stop the transfer and none of them
// are stored.
std::size_t HttpTransfers::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.received + n > t.limit) {
        t.overflowed = true;
        return 0;  // curl stops the transfer with a write error
    }
    t.received += n;
    t.response.body.append(data, n);
    return n;
}

std::size_t HttpTransfers::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.received + n > t.limit) {
        t.overflowed = true;
        return 0;
    }
    t.received += n;
    const std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // A new reply (after 100 Continue or a proxy's answer): its headers start afresh.
        t.response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        t.response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

// Returns false when the address, the protocol limit or a header is refused; Add then marks the
// transfer as failed. Expects t.requestBody and t.limit to be filled in already.
bool HttpTransfers::Configure(Transfer& t, const HttpRequest& request, std::uint64_t id) {
    CURL* e = t.easy;
    // Zero or negative timeouts fall back to HttpRequest's own defaults; curl would read a total
    // of 0 as no time limit.
    const HttpRequest defaults;
    const long connectMs =
        request.connectTimeoutMs > 0 ? request.connectTimeoutMs : defaults.connectTimeoutMs;
    const long totalMs =
        request.totalTimeoutMs > 0 ? request.totalTimeoutMs : defaults.totalTimeoutMs;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    // Poll gets only this id back from curl and finds the transfer by it.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Redirects are not followed: a 302 reaches the caller as an ordinary reply with its Location
    // header.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Stops a reply whose announced length is too big; the count in OnBody also covers replies
    // that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    curl_easy_setopt(e, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfers::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfers::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    // Post and Put set a body even when it is empty, so curl sends length 0 rather than looking
    // for data elsewhere. Delete sends one only if it has content, and a body on a Get is ignored
    // below.
    const bool sendsBody = request.method == HttpMethod::Post ||
                           request.method == HttpMethod::Put || !t.requestBody.empty();
    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            break;
        case HttpMethod::Put:
            // Changes only the method word; the POSTFIELDS options below supply the body.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
    }
    if (sendsBody && request.method != HttpMethod::Get) {
        // The explicit size lets a body contain zero bytes. curl adds a form Content-Type of its
        // own unless the request's headers name one.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t.requestBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.requestBody.c_str());
    }

    for (const auto& [name, value] : request.headers) {
        // A line break would smuggle a header of its own.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) return false;
        // curl copies the string, so the temporary may go.
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    // curl would otherwise wait for a 100 Continue before sending a larger body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return ok;
}

std::uint64_t HttpTransfers::Add(HttpRequest request, HttpCallback onDone,
                                 std::shared_ptr<HttpResult> result) {
    // The caller gets a valid id even when setup fails, and the failure travels the same way as a
    // finished reply.
    const std::uint64_t id = ++lastId_;
    auto t = std::make_unique<Transfer>();
    t->result = std::move(result);
    t->onDone = std::move(onDone);
    t->limit = request.maxResponseBytes;
    t->requestBody = std::move(request.body);
    t->easy = curl_easy_init();
    // The order matters: handles are checked before they are used, and joining the multi handle
    // comes last, so a transfer marked startFailed was never added to it.
    if (!multi_ || !t->easy || !IsWebAddress(request.url) || !Configure(*t, request, id) ||
        curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
        // Reported on the next poll like any other failure, never inside Send.
        t->startFailed = true;
        t->response.error = HttpError::Invalid;
        t->response.errorText = "the request could not be set up: " + request.url;
    }
    live_.emplace(id, std::move(t));
    return id;
}

void HttpTransfers::Poll() {
    struct Finished {
        std::shared_ptr<HttpResult> result;
        HttpCallback onDone;
        HttpResponse response;
    };
    std::vector<Finished> finished;
    // Requests that failed at setup are collected here, since curl knows nothing of them and would
    // not report them.
    for (auto it = live_.begin(); it != live_.end();) {
        if (!it->second->startFailed) {
            ++it;
            continue;
        }
        Transfer& t = *it->second;
        // Everything needed is taken out before erase destroys the transfer.
        finished.push_back({t.result, std::move(t.onDone), std::move(t.response)});
        it = live_.erase(it);
    }

    if (multi_ && !live_.empty()) {
        int running = 0;
        // Does what can be done now and returns without waiting for the network.
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto it =
                live_.find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)));
            if (it == live_.end()) continue;
            Transfer& t = *it->second;
            const CURLcode code = msg->data.result;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            // The error covers only the transfer itself: a 404 that arrives in full has error None
            // and status 404.
            t.response.error = ErrorOf(code, t.overflowed);
            if (t.response.error == HttpError::None) {
                t.response.status = status;
            } else {
                // A reply cut short is not a reply: no status, no partial body.
                t.response.status = 0;
                t.response.body.clear();
                t.response.errorText =
                    t.overflowed       ? "the reply passed " + std::to_string(t.limit) + " bytes"
                    : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                       : std::string(curl_easy_strerror(code));
            }
            // The easy handle must leave the multi handle before erase cleans it up. This also
            // invalidates msg, which is why its code was copied above.
            curl_multi_remove_handle(multi_, t.easy);
            finished.push_back({t.result, std::move(t.onDone), std::move(t.response)});
            live_.erase(it);
        }
    }

    // Callbacks last: they may start or cancel requests.
    for (Finished& f : finished) {
        // The result is settled before the callback, which therefore sees a finished handle. f
        // holds its own share of the result, so the callback may even destroy that handle.
        f.result->done = true;
        f.result->response = std::move(f.response);
        if (f.onDone) f.onDone(f.result->response);
    }
}

// The source ends up with no result and id 0, so its destructor cancels nothing.
HttpHandle::HttpHandle(HttpHandle&& other) noexcept
    : transfers_(std::move(other.transfers_)),
      id_(std::exchange(other.id_, 0)),
      result_(std::move(other.result_)) {}

HttpHandle& HttpHandle::operator=(HttpHandle&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before its id and result are overwritten.
        Cancel();
        transfers_ = std::move(other.transfers_);
        id_ = std::exchange(other.id_, 0);
        result_ = std::move(other.result_);
    }
    return *this;
}

HttpHandle::~HttpHandle() {
    Cancel();
}

const HttpResponse& HttpHandle::Response() const {
    // Lets an empty or moved-from handle return a reference too, with error Invalid.
    static const HttpResponse none{.error = HttpError::Invalid, .errorText = "no request"};
    return result_ ? result_->response : none;
}

void HttpHandle::Cancel() {
    // Finished requests keep their response. If the client is gone, lock gives null, and its
    // closing has already settled the result.
    if (result_ && !result_->done)
        if (auto transfers = transfers_.lock()) transfers->Cancel(id_);
}

namespace {
// Takes its own share of the result, so the wait doesn't depend on the handle staying in place;
// destroying the handle cancels the request, which sets done and ends the loop. An empty handle
// finishes at once.
Routine WaitFor(std::shared_ptr<const HttpResult> result) {
    while (result && !result->done)
        co_await NextFrame{};
}
}  // namespace

Routine HttpHandle::Wait() const {
    return WaitFor(result_);
}

HttpClient::HttpClient() {
    // Must precede HttpTransfers, whose constructor already calls curl.
    InitCurlOnce();
    transfers_ = std::make_shared<HttpTransfers>();
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Of(Runtime& runtime) {
    return runtime.GetSubsystem<HttpClient>();
}

// onDone is not called from here, only from a later Poll, and a cancelled request gets no call.
HttpHandle HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    auto result = std::make_shared<HttpResult>();
    const std::uint64_t id = transfers_->Add(std::move(request), std::move(onDone), result);
    return HttpHandle(transfers_, id, std::move(result));
}

void HttpClient::Poll() {
    const auto start = std::chrono::steady_clock::now();
    transfers_->Poll();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Keeps the longest poll so far, callbacks included.
    if (took.count() > longestPollMs_) longestPollMs_ = took.count();
}

std::size_t HttpClient::InFlight() const {
    return transfers_->Count();
}

// Measures a frame as the time between two calls, then polls. Calls at 0, 16 and 80 ms give frames
// of 16 and 64 ms: two measured, one slow, longest 64.
void HttpClient::OnInput() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time to compare with and is not measured.
    if (lastFrame_ != std::chrono::steady_clock::time_point{}) {
        const std::chrono::duration<double, std::milli> frame = now - lastFrame_;
        if (frame.count() > longestFrameMs_) longestFrameMs_ = frame.count();
        if (frame.count() > kSlowFrameMs) ++slowFrames_;
        ++measuredFrames_;
    }
    lastFrame_ = now;
    Poll();
}

}  // namespace Engine::Net
