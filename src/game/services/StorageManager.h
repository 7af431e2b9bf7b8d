#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DateTime.h"
#include "game/data/ProfileServices.h"

namespace Gorsefield {

// How one transfer of the cloud copy ended, for the harness report.
struct CloudTransfer {
    enum class Kind { Upload, Download };
    Kind kind = Kind::Upload;
    bool ok = false;
    bool skipped = false;  // not sent: nobody signed in, no fresh token, or not the account's
    long status = 0;
    Engine::Net::HttpError error = Engine::Net::HttpError::None;
    int coins = 0;  // of the profile carried (uploads) or found (downloads)
    double time = 0.0;
};

// Keeps a copy of the profile in the cloud file store, one object per account at
// "users/<uid>/<uid>.byte", holding exactly the bytes of the device file. It speaks the
// store's REST protocol ("storage_url_prefix", default the real service) with the account's id
// token. Transfers run one at a time, in the order asked, on the HTTP client, so no frame
// waits on them.
//
// An account's copy is only written over once this session has seen it (found it no newer than
// the profile, or heard that it has none): a session that started offline, or whose load
// failed (network, server, a copy that does not read or belongs to someone else), looks before
// its first upload and leaves a newer copy, or one it cannot read, alone.
class StorageManager : public Engine::Component, public CloudProfileStore {
public:
    static StorageManager* Instance();

    static bool IsServer(std::string_view server);
    // Points the store at `server` ("gs://bucket") when it is the known location.
    void SetServer(const std::string& server);
    const std::string& Bucket() const { return _bucket; }

    void UpdatePlayer(const PlayerData& player) override;
    void LoadPlayer() override;
    Engine::Event<const CloudAnswer&>& PlayerLoadedEvent() override { return OnPlayerLoaded; }

    // Queued or running transfers.
    int TransfersPending() const { return _pending; }

    Engine::Event<const CloudAnswer&> OnPlayerLoaded;
    Engine::Event<const CloudTransfer&> OnTransferFinished;

    // The largest cloud copy read.
    static constexpr std::size_t MAX_PROFILE_BYTES = 1024 * 1024;

protected:
    void Awake() override;

private:
    Engine::Routine UploadRoutine(std::string bytes, std::string userId, Engine::DateTime stamp,
                                  int coins);
    Engine::Routine DownloadRoutine();
    // Reads the account's copy into `*answer` (and `*player`, which the answer points into).
    Engine::Routine ReadCopy(std::string userId, std::string idToken, CloudAnswer* answer,
                             std::optional<PlayerData>* player, CloudTransfer* transfer);
    Engine::Routine TakeTurn();
    void EndTurn(CloudTransfer transfer);
    // The object's address under the bucket, its path encoded as one segment.
    std::string ObjectUrl(const std::string& userId, bool forUpload) const;

    std::string _bucket;
    std::string _readFor;  // the account whose copy this session has read
    bool _isWorking = false;
    int _pending = 0;
};

}  // namespace Gorsefield
