#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Engine {
class RawImage;
}

namespace Gorsefield {

// The recording service the replay manager drives: it records the run, keeps a thumbnail,
// lists the recorded runs and shares one. The manager only calls these and listens to the
// notifications; how a video is made, kept and sent is the service's own business.
class ReplayService {
public:
    virtual ~ReplayService() = default;

    virtual bool IsSupported() const = 0;
    virtual bool IsRecordingSupported() const = 0;
    virtual void Initialize() = 0;
    virtual void StartRecording() = 0;
    virtual bool IsRecording() const = 0;
    virtual void StopRecording() = 0;
    virtual void SetMetadata(const std::string& key, const std::string& value) = 0;
    virtual void ShowSharing() = 0;
    virtual void ShowReplays() = 0;
    virtual void SetThumbnailTarget(Engine::RawImage* texture) = 0;
    virtual void TakeThumbnail() = 0;
    // Once a frame, on the game thread.
    virtual void Update() {}

    Engine::Event<bool> ReadyForRecording;
    Engine::Event<int> UploadStarted;
    // (video id, progress as a fraction 0..1)
    Engine::Event<int, float> UploadProgressed;
    Engine::Event<int> UploadCompleted;
    // An upload that failed or was cancelled: nothing of it is kept and it can be sent again.
    Engine::Event<int> UploadFailed;
    // The video was copied into the player's own videos folder.
    Engine::Event<int> VideoSaved;
};

}  // namespace Gorsefield
