#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

namespace Gorsefield {

class ReplayRecorder;

// Sends a recorded drive to the cloud store at "users/<uid>/replays/<id>.mp4" as a resumable
// upload in chunks, over the same protocol and id token as the profile's copy. Each chunk
// reports the progress through the recorder's notifications; a failure or a cancel asks the
// store to drop the session, so no half-written video stays there, and the drive can be sent
// again.
class ReplayUpload : public Engine::Component {
public:
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    static ReplayUpload* Instance();

    // Signed in, with a store to send to.
    bool Available() const;
    bool Busy() const { return _busy; }
    float Progress() const { return _progress; }
    // False when busy, unavailable or the drive has no file.
    bool Send(ReplayRecorder& recorder, int id);
    void Cancel();

    // The store's object path of a drive.
    static std::string ObjectPath(const std::string& userId, int id);

    Engine::Event<float> OnProgress;
    Engine::Event<> OnCompleted;
    Engine::Event<const std::string&> OnFailed;

private:
    Engine::Routine Run(ReplayRecorder* recorder, int id);
    void Fail(ReplayRecorder* recorder, int id, const std::string& why);

    bool _busy = false;
    bool _cancelled = false;
    float _progress = 0.0f;
    std::string _sessionUrl;
    std::string _token;
    Engine::Net::HttpHandle _request;
    Engine::Net::HttpHandle _cancelRequest;
};

}  // namespace Gorsefield
