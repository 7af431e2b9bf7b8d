/*
 * Moves a profile between the game and its cloud object through coroutines that share one working
 * flag, so that a single transfer runs at a time. A save is encoded at once and queued as an
 * upload; a load is queued as a download. Both read through the same routine, which gives a
 * download its result and lets an upload look before it writes. The remembered account id links
 * them: a good read sets it, and later uploads for that account then skip the look. A transfer
 * that takes the turn has to end it, or those behind it wait forever.
 */
#include "game/services/StorageManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/Helper.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/ProfileCodec.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/FormEncoding.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

using Tallowmere::Helper;
using Tallowmere::TallowmereConstants;

namespace {

constexpr const char* LogPrefix = "STORAGE MANAGER -- ";
constexpr const char* DefaultUrlPrefix = "https://firebasestorage.googleapis.com/v0/b/";

std::string Outcome(const Engine::Net::HttpResponse& reply) {
    return reply.error == Engine::Net::HttpError::None
               ? "status " + std::to_string(reply.status)
               : std::string(Engine::Net::ToString(reply.error));
}

}  // namespace

StorageManager* StorageManager::Instance() {
    return Engine::Instance<StorageManager>();
}

bool StorageManager::IsServer(std::string_view server) {
    return AuthenticationManager::IsServer(server);
}

void StorageManager::Awake() {
    _bucket = TallowmereConstants::SERVER_DEFAULT();
    _isWorking = false;
}

void StorageManager::SetServer(const std::string& server) {
    if (IsServer(server))
        _bucket = server.substr(std::string_view(TallowmereConstants::SERVER_PREFIX).size());
}

std::string StorageManager::ObjectUrl(const std::string& userId, bool forUpload) const {
    std::string prefix = TallowmereConstants::SERVER_URL_PREFIX();
    if (prefix.empty()) prefix = DefaultUrlPrefix;
    if (prefix.back() != '/') prefix += '/';
    // For the account "abc" this is "users/abc/abc.byte", with the slashes escaped so the store
    // takes it as one object name. An upload passes it as a parameter, a download as part of the
    // address, where alt=media asks for the content and not the metadata.
    const std::string path =
        std::string("users/") + userId + "/" + userId + TallowmereConstants::BYTE_EXTENSION;
    if (forUpload)
        return prefix + _bucket + "/o?uploadType=media&name=" + FormEncoding::Percent(path);
    return prefix + _bucket + TallowmereConstants::SERVER_URL_SUFFIX + FormEncoding::Percent(path) +
           "?alt=media";
}

// Checks once a frame until the flag is free. Nothing suspends between the last check and setting
// the flag, so of several routines resumed on one thread only one gets the turn.
Engine::Routine StorageManager::TakeTurn() {
    while (_isWorking)
        co_await Engine::NextFrame{};
    _isWorking = true;
}

// Frees the turn and lowers the count before the event, so a listener already sees this transfer
// as gone. It pairs with the one increment made when the transfer was queued.
void StorageManager::EndTurn(CloudTransfer transfer) {
    _isWorking = false;
    --_pending;
    transfer.time = Engine::Time::NowPrecise();
    OnTransferFinished.Invoke(transfer);
}

void StorageManager::UpdatePlayer(const PlayerData& player) {
    // A profile of no account, or of another one, is nobody's to store: every guest would
    // share "users//.byte".
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    const std::string userId = player.UserId.value_or("");
    if (userId.empty() || !auth || auth->SignedInUserId() != userId) return;
    std::string problem;
    // Encoded now and not when the turn comes, so the upload carries the profile as it was at this
    // call. A failed encode returns before the count goes up and leaves nothing pending.
    auto bytes = EncodeProfile(player, &problem);
    if (!bytes) {
        Engine::Log::Warning(std::string(LogPrefix) + "the profile does not encode: " + problem);
        return;
    }
    ++_pending;
    StartRoutine(UploadRoutine(std::move(*bytes), userId, player.TimeStamp, player.Coins));
}

Engine::Routine StorageManager::UploadRoutine(std::string bytes, std::string userId,
                                              Engine::DateTime stamp, int coins) {
    co_await TakeTurn();
    CloudTransfer transfer{.kind = CloudTransfer::Kind::Upload, .coins = coins};
    AuthenticationManager* auth = AuthenticationManager::Instance();
    bool fresh = false;
    if (auth && auth->SignedInUserId() == userId && !_bucket.empty())
        co_await auth->FreshIdToken(&fresh);
    // Asked again after the wait, because the player can sign out or switch accounts while the
    // token is being fetched.
    bool mayWrite = fresh && auth && auth->SignedInUserId() == userId;
    if (mayWrite && _readFor != userId) {
        // This session has not seen the account's copy (it started offline, or its load
        // failed): look first, and never write over a newer one from another machine.
        CloudAnswer answer;
        std::optional<PlayerData> cloud;
        CloudTransfer look;
        co_await ReadCopy(userId, auth->IdToken(), &answer, &cloud, &look);
        // With a profile stamped 10:05, a cloud copy from 10:05 or earlier may be replaced and one
        // from 10:06 blocks the upload. A failed look matches neither case and blocks it too.
        mayWrite = answer.kind == CloudAnswer::Kind::NoProfile ||
                   (answer.kind == CloudAnswer::Kind::Found &&
                    cloud->TimeStamp.CompareInstant(stamp) <= 0);
        if (mayWrite) _readFor = userId;
    }
    if (!mayWrite) {
        Helper::Log("*** STORAGE MANAGER -- upload skipped");
        transfer.skipped = true;
        EndTurn(transfer);
        co_return;
    }
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(ObjectUrl(userId, true));
    request.method = Engine::Net::HttpMethod::Post;
    request.body = std::move(bytes);
    request.headers.emplace_back("Content-Type", "application/octet-stream");
    request.headers.emplace_back("Authorization", "Firebase " + auth->IdToken());
    Engine::Net::HttpHandle upload =
        Engine::Net::HttpClient::Of(GetGameObject().GetRuntime()).Send(std::move(request));
    co_await upload.Wait();
    const Engine::Net::HttpResponse& reply = upload.Response();
    transfer.ok = reply.Succeeded();
    transfer.status = reply.status;
    transfer.error = reply.error;
    // Dropped, not retried: the device copy holds it, and the next save uploads again.
    if (!transfer.ok)
        Engine::Log::Warning(std::string(LogPrefix) + "the upload failed (" + Outcome(reply) + ")");
    EndTurn(transfer);
}

void StorageManager::LoadPlayer() {
    ++_pending;
    StartRoutine(DownloadRoutine());
}

// The pointers refer to locals of the calling routine, which stays suspended until this one ends.
// The kind is set only for a 404 or a usable copy; otherwise it keeps the value the caller's
// answer began with.
Engine::Routine StorageManager::ReadCopy(std::string userId, std::string idToken,
                                         CloudAnswer* answer, std::optional<PlayerData>* player,
                                         CloudTransfer* transfer) {
    answer->userId = userId;
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(ObjectUrl(userId, false));
    request.headers.emplace_back("Authorization", "Firebase " + idToken);
    request.maxResponseBytes = MAX_PROFILE_BYTES;
    Engine::Net::HttpHandle download =
        Engine::Net::HttpClient::Of(GetGameObject().GetRuntime()).Send(std::move(request));
    co_await download.Wait();
    const Engine::Net::HttpResponse& reply = download.Response();
    transfer->status = reply.status;
    transfer->error = reply.error;
    // A 404 is an answer and not a failure: the account has no copy yet, so the transfer counts as
    // ok and a first upload may follow.
    if (reply.error == Engine::Net::HttpError::None && reply.status == 404) {
        answer->kind = CloudAnswer::Kind::NoProfile;
    } else if (reply.Succeeded()) {
        std::string problem;
        *player = DecodeProfile(reply.body, nullptr, &problem);
        if (!*player) {
            Engine::Log::Warning(std::string(LogPrefix) +
                                 "the cloud copy does not read: " + problem);
        } else if ((*player)->UserId.value_or("") != userId) {
            Engine::Log::Warning(std::string(LogPrefix) +
                                 "the cloud copy belongs to another account; not used");
            player->reset();
        } else {
            answer->kind = CloudAnswer::Kind::Found;
            answer->player = &**player;
            answer->bytes = reply.body;
            transfer->coins = (*player)->Coins;
        }
    } else {
        Engine::Log::Warning(std::string(LogPrefix) + "the download failed (" + Outcome(reply) +
                             ")");
    }
    transfer->ok = answer->kind != CloudAnswer::Kind::Failed;
}

Engine::Routine StorageManager::DownloadRoutine() {
    co_await TakeTurn();
    CloudTransfer transfer{.kind = CloudTransfer::Kind::Download};
    CloudAnswer answer;
    std::optional<PlayerData> player;
    AuthenticationManager* auth = AuthenticationManager::Instance();
    bool fresh = false;
    if (auth && auth->IsSignedIn()) co_await auth->FreshIdToken(&fresh);
    if (fresh) SetServer(auth->CurrentUser()->displayName);
    if (!fresh || _bucket.empty()) {
        transfer.skipped = true;
        // Forgetting the account makes its next upload look at the cloud copy first.
        _readFor.clear();
        EndTurn(transfer);
        OnPlayerLoaded.Invoke(answer);
        co_return;
    }
    co_await ReadCopy(auth->SignedInUserId(), auth->IdToken(), &answer, &player, &transfer);
    // Read, or known to be missing: from now on this account's copy may be written. After a
    // failure nothing is, until its copy has been looked at again.
    _readFor = transfer.ok ? answer.userId : std::string();
    EndTurn(transfer);
    // The profile lives in this routine's frame, so a listener that wants to keep it must copy it
    // before returning.
    OnPlayerLoaded.Invoke(answer);
}

}  // namespace Gorsefield
