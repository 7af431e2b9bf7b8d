/*
 * Sends one recorded drive at a time to the signed-in player's place in the storage bucket, using
 * Firebase's resumable upload. Send claims the uploader and starts Run, a routine that refreshes
 * the sign-in, opens a session and then posts the video chunk by chunk, waiting for each answer.
 * Failures and cancellation inside Run leave through Fail, which gives up the session and frees
 * the uploader. Progress and results go both to the recorder's notifications and to this
 * component's own events.
 */
#include "game/services/ReplayUpload.h"

#include <fstream>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/FormEncoding.h"
#include "game/services/ReplayRecorder.h"
#include "game/services/ServiceEndpoints.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

constexpr const char* kDefaultUrlPrefix = "https://firebasestorage.googleapis.com/v0/b/";

std::string UrlPrefix() {
    std::string prefix = TallowmereConstants::SERVER_URL_PREFIX();
    if (prefix.empty()) prefix = kDefaultUrlPrefix;
    // The bucket name is appended directly, so the prefix has to end in a slash. The default above
    // guarantees that back() has a character to read.
    if (prefix.back() != '/') prefix += '/';
    return prefix;
}

// "scheme://host[:port]" of a URL.
std::string Origin(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto end = url.find('/', scheme + 3);
    return url.substr(0, end);
}

// Every request made here carries the player's token, so `url` must belong to the store. The
// commands used are "start", "upload", "upload, finalize" and "cancel".
Engine::Net::HttpRequest Command(const std::string& url, const std::string& command,
                                 const std::string& token) {
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(url);
    request.method = Engine::Net::HttpMethod::Post;
    request.headers.emplace_back("Authorization", "Firebase " + token);
    request.headers.emplace_back("X-Goog-Upload-Protocol", "resumable");
    request.headers.emplace_back("X-Goog-Upload-Command", command);
    return request;
}

}  // namespace

ReplayUpload* ReplayUpload::Instance() {
    return Engine::Instance<ReplayUpload>();
}

// The path depends only on the player and the drive's id, so sending a drive again names the same
// object.
std::string ReplayUpload::ObjectPath(const std::string& userId, int id) {
    return "users/" + userId + "/replays/" + std::to_string(id) + ".mp4";
}

bool ReplayUpload::Available() const {
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    const StorageManager* storage = StorageManager::Instance();
    return auth && auth->IsSignedIn() && storage && !storage->Bucket().empty();
}

// False means nothing was started and no event will follow. `_busy` is set before the routine
// starts, which turns a second call away until Run ends. The routine keeps a pointer to the
// recorder, which must therefore outlive the upload.
bool ReplayUpload::Send(ReplayRecorder& recorder, int id) {
    if (_busy || !Available() || !recorder.Library().Find(id)) return false;
    _busy = true;
    _cancelled = false;
    _progress = 0.0f;
    StartRoutine(Run(&recorder, id));
    return true;
}

void ReplayUpload::Cancel() {
    // Only a flag: Run reads it before each chunk, so a request already on its way is waited for,
    // and a cancel during the last chunk comes too late to stop the upload.
    if (_busy) _cancelled = true;
}

void ReplayUpload::Fail(ReplayRecorder* recorder, int id, const std::string& why) {
    Engine::Log::Warning("REPLAYS - the upload of drive " + std::to_string(id) +
                         " stopped: " + why);
    // The store drops what it holds of this session; its answer changes nothing here, but the
    // request lives as long as its handle.
    if (!_sessionUrl.empty())
        _cancelRequest = Engine::Net::HttpClient::Of(GetGameObject().GetRuntime())
                             .Send(Command(_sessionUrl, "cancel", _token));
    // The session and token are cleared only after the cancel request has used them, and `_busy`
    // drops before the events, so a listener may call Send again at once.
    _sessionUrl.clear();
    _token.clear();
    _busy = false;
    _progress = 0.0f;
    recorder->ReportUploadFailed(id);
    OnFailed.Invoke(why);
}

Engine::Routine ReplayUpload::Run(ReplayRecorder* recorder, int id) {
    AuthenticationManager* auth = AuthenticationManager::Instance();
    bool fresh = false;
    if (auth) co_await auth->FreshIdToken(&fresh);
    // Looked up again because the routine was suspended while the token was refreshed, and the
    // manager may have changed or gone meanwhile.
    auth = AuthenticationManager::Instance();
    const StorageManager* storage = StorageManager::Instance();
    if (!fresh || !auth || !auth->IsSignedIn() || !storage) {
        Fail(recorder, id, "not signed in");
        co_return;
    }
    const std::filesystem::path file = recorder->Library().VideoFile(id);
    std::error_code ec;
    // This size is announced to the store and later decides which chunk is the last, so the file
    // must not change during the upload.
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        Fail(recorder, id, "the video cannot be read");
        co_return;
    }
    _token = auth->IdToken();
    const std::string path = ObjectPath(auth->SignedInUserId(), id);
    const std::string url = UrlPrefix() + storage->Bucket() +
                            "/o?uploadType=resumable&name=" + FormEncoding::Percent(path);
    Engine::Net::HttpClient& http = Engine::Net::HttpClient::Of(GetGameObject().GetRuntime());

    // The start request carries no video: it declares the size and type, and the store answers
    // with the session's own URL in a header.
    Engine::Net::HttpRequest start = Command(url, "start", _token);
    start.headers.emplace_back("X-Goog-Upload-Header-Content-Length", std::to_string(size));
    start.headers.emplace_back("X-Goog-Upload-Header-Content-Type", "video/mp4");
    start.headers.emplace_back("Content-Type", "application/json");
    start.body = nlohmann::json({{"name", path}, {"contentType", "video/mp4"}}).dump();
    _request = http.Send(std::move(start));
    co_await _request.Wait();
    const auto session = _request.Response().Header("X-Goog-Upload-URL");
    if (!_request.Response().Succeeded() || !session) {
        Fail(recorder, id, "the store refused the upload");
        co_return;
    }
    // The token goes only back to the store it came from.
    if (Origin(*session) != Origin(url)) {
        Fail(recorder, id, "the store named another server for the upload");
        co_return;
    }
    // Stored only after the origin check, because Fail sends the token to this address. From here
    // on a failure also cancels the session at the store.
    _sessionUrl = *session;
    recorder->ReportUploadStarted(id);

    std::uintmax_t offset = 0;
    std::string chunk(kChunkBytes, '\0');
    while (true) {
        if (_cancelled) {
            Fail(recorder, id, "cancelled");
            co_return;
        }
        in.read(chunk.data(), static_cast<std::streamsize>(kChunkBytes));
        const auto got = static_cast<std::size_t>(in.gcount());
        // A file of two and a half chunks ends with the short third read; one of exactly two ends
        // with the second, with no empty chunk after it. An empty file still sends one empty,
        // finalizing request.
        const bool last = offset + got >= size;
        Engine::Net::HttpRequest part =
            Command(_sessionUrl, last ? "upload, finalize" : "upload", _token);
        // The offset is the number of bytes accepted before this chunk; it advances only after the
        // store has answered with success.
        part.headers.emplace_back("X-Goog-Upload-Offset", std::to_string(offset));
        // Without a type the body would go as a form.
        part.headers.emplace_back("Content-Type", "application/octet-stream");
        part.body.assign(chunk.data(), got);
        _request = http.Send(std::move(part));
        co_await _request.Wait();
        if (!_request.Response().Succeeded()) {
            Fail(recorder, id,
                 "a chunk was refused (" + std::to_string(_request.Response().status) + ")");
            co_return;
        }
        offset += got;
        // An empty file counts as fully sent, which avoids dividing by zero.
        _progress = size > 0 ? static_cast<float>(static_cast<double>(offset) / size) : 1.0f;
        recorder->ReportUploadProgress(id, _progress);
        OnProgress.Invoke(_progress);
        if (last) break;
    }
    // With the upload finalized there is no session left to cancel. As in Fail, the state is reset
    // before the events so a listener can start the next upload.
    _sessionUrl.clear();
    _token.clear();
    _busy = false;
    recorder->ReportUploadCompleted(id);
    OnCompleted.Invoke();
}

}  // namespace Gorsefield
