#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/ReplayService.h"

namespace Engine {
class RawImage;
class Runtime;
}  // namespace Engine

namespace Gorsefield {

// Records every run from the swing to the settled results screen through the recording
// service, tags it with the club and the distance, takes its thumbnail during the flight and
// reports when the player shared it. A video counts as shared when its upload has completed
// or it was saved to the player's videos: an upload cancelled part way earns nothing.
class EveryplayManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static EveryplayManager* Instance();

    EveryplayManager() = default;
    // A copy makes its own service when it starts.
    EveryplayManager(const EveryplayManager& other) : Engine::Component(other) {}
    ~EveryplayManager() override;

    // Scene content: the service to use (made from the settings when none is set).
    void SetService(std::unique_ptr<ReplayService> service);
    ReplayService* Service() const { return _service.get(); }

    bool EveryplayEnabled();
    void StopRecording();
    void SetMetadata(const std::string& clubName, float distance);
    void ShareVideo();
    void ShowReplays();
    void TakeScreenshot();
    void AssignScreenshot(Engine::RawImage* texture);
    void SendEveryplayEvent();

    int StoredVideoId() const { return _storedVideoID; }
    bool VideoShared() const { return _videoShared; }
    bool Stopped() const { return _stopped; }

    Engine::Event<> OnVideoShared;
    Engine::Event<bool> OnEverplayStateChanged;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Initialize();
    void HandleStateChanged(GameStates current, GameStates previous);
    void HandleReadyForRecording(bool ready);
    void OnUploadStarted(int videoId);
    void OnUploadProgressed(int videoId, float progress);
    void OnUploadFinished(int videoId);
    void OnUploadFailed(int videoId);
    void OnVideoSaved(int videoId);
    void MarkShared();
    void AttachUploadStarted();
    void DetachUploads();
    void DetachProgress();
    void Reset();

    std::unique_ptr<ReplayService> _service;
    int _storedVideoID = -1;
    bool _videoShared = false;
    bool _stopped = false;
    bool _isInitialized = false;
    bool _stateAttached = false;
    bool _startedAttached = false;
    bool _progressAttached = false;
    bool _savedAttached = false;
};

// Whether drives are recorded: in a window unless the deployment setting `replay_recording`
// is "off", headless only when it is "on".
bool ReplayRecordingWanted(bool headless);
// Our own recorder into the data folder's Replays; it reports no support when this FFmpeg
// cannot encode H.264.
std::unique_ptr<ReplayService> MakeReplayService(Engine::Runtime& runtime);

}  // namespace Gorsefield
