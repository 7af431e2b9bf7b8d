#include "game/services/EveryplayManager.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/video/VideoWriter.h"
#include "game/core/GameManager.h"
#include "game/core/Helper.h"
#include "game/services/ReplayRecorder.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// Whether the player left recording on in the settings; made on first use as on.
bool RecordingSwitchedOn() {
    const char* key = TallowmereConstants::EVERYPLAY_ENABLED_ANDROID;
    if (!Engine::PlayerPrefs::HasKey(key)) Engine::PlayerPrefs::SetInt(key, 1);
    return Engine::PlayerPrefs::GetInt(key, 1) != 0;
}

}  // namespace

EveryplayManager* EveryplayManager::Instance() {
    return Engine::Instance<EveryplayManager>();
}

EveryplayManager::~EveryplayManager() = default;

void EveryplayManager::SetService(std::unique_ptr<ReplayService> service) {
    DetachUploads();
    _service = std::move(service);
    _isInitialized = false;
}

bool EveryplayManager::EveryplayEnabled() {
    const bool on = RecordingSwitchedOn();
    return on && _service && _service->IsSupported();
}

void EveryplayManager::Initialize() {
    if (_isInitialized || !EveryplayEnabled()) return;
    _isInitialized = true;
    _service->Initialize();
}

void EveryplayManager::Awake() {
    // The screens made after this one ask it at once whether replays are recorded.
    if (!_service) _service = MakeReplayService(GetGameObject().GetRuntime());
}

void EveryplayManager::Start() {
    if (!_service) _service = MakeReplayService(GetGameObject().GetRuntime());
    Initialize();
    if (_service)
        _service->ReadyForRecording.Attach(this, &EveryplayManager::HandleReadyForRecording);
    if (GameManager* game = GameManager::Instance()) {
        game->OnStateChanged.Attach(this, &EveryplayManager::HandleStateChanged);
        _stateAttached = true;
    }
}

void EveryplayManager::Update() {
    if (_service) _service->Update();
}

void EveryplayManager::OnDestroy() {
    if (_stateAttached)
        if (GameManager* game = GameManager::Instance())
            game->OnStateChanged.Detach(this, &EveryplayManager::HandleStateChanged);
    _stateAttached = false;
    Reset();
}

void EveryplayManager::HandleReadyForRecording(bool /*ready*/) {
    if (_service)
        _service->ReadyForRecording.Detach(this, &EveryplayManager::HandleReadyForRecording);
}

void EveryplayManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (!EveryplayEnabled()) return;
    if (current == GameStates::Menu || current == GameStates::Reset) {
        Reset();
    } else if (current == GameStates::Swing && _service->IsRecordingSupported()) {
        Initialize();
        Tallowmere::Helper::Log("EVERYPLAY -- StartRecording");
        _service->StartRecording();
        _stopped = false;
    }
}

void EveryplayManager::StopRecording() {
    if (!EveryplayEnabled() || !_service->IsRecording() || _stopped) return;
    Tallowmere::Helper::Log("EVERYPLAY -- StopRecording");
    _stopped = true;
    _service->StopRecording();
    AttachUploadStarted();
}

void EveryplayManager::SetMetadata(const std::string& clubName, float distance) {
    if (!EveryplayEnabled()) return;
    char yards[32];
    std::snprintf(yards, sizeof yards, "%.1f", static_cast<double>(distance));
    _service->SetMetadata("club_name", clubName);
    _service->SetMetadata("distance_yards", yards);
}

void EveryplayManager::ShareVideo() {
    if (!EveryplayEnabled()) return;
    Tallowmere::Helper::Log("EVERYPLAY -- ShareVideo");
    _service->ShowSharing();
}

void EveryplayManager::ShowReplays() {
    if (!EveryplayEnabled()) return;
    _service->ShowReplays();
}

void EveryplayManager::TakeScreenshot() {
    if (!EveryplayEnabled()) return;
    Tallowmere::Helper::Log("EVERYPLAY -- TakeScreenshot");
    _service->TakeThumbnail();
}

void EveryplayManager::AssignScreenshot(Engine::RawImage* texture) {
    if (!EveryplayEnabled()) return;
    Tallowmere::Helper::Log("EVERYPLAY -- AssignScreenshot");
    _service->SetThumbnailTarget(texture);
}

void EveryplayManager::SendEveryplayEvent() {
    Initialize();
    OnEverplayStateChanged.Invoke(EveryplayEnabled());
}

void EveryplayManager::AttachUploadStarted() {
    if (!_startedAttached) {
        _service->UploadStarted.Attach(this, &EveryplayManager::OnUploadStarted);
        _startedAttached = true;
    }
    if (!_savedAttached) {
        _service->VideoSaved.Attach(this, &EveryplayManager::OnVideoSaved);
        _savedAttached = true;
    }
}

void EveryplayManager::OnUploadStarted(int videoId) {
    Tallowmere::Helper::Log("EVERYPLAY -- OnUploadStarted");
    _storedVideoID = videoId;
    _service->UploadStarted.Detach(this, &EveryplayManager::OnUploadStarted);
    _startedAttached = false;
    if (!_progressAttached) {
        _service->UploadProgressed.Attach(this, &EveryplayManager::OnUploadProgressed);
        _service->UploadCompleted.Attach(this, &EveryplayManager::OnUploadFinished);
        _service->UploadFailed.Attach(this, &EveryplayManager::OnUploadFailed);
        _progressAttached = true;
    }
}

void EveryplayManager::OnUploadProgressed(int videoId, float /*progress*/) {
    // Progress only moves the service's bar: a video half sent is not shared.
    if (videoId != _storedVideoID) return;
}

void EveryplayManager::DetachProgress() {
    if (!_progressAttached) return;
    _progressAttached = false;
    _service->UploadProgressed.Detach(this, &EveryplayManager::OnUploadProgressed);
    _service->UploadCompleted.Detach(this, &EveryplayManager::OnUploadFinished);
    _service->UploadFailed.Detach(this, &EveryplayManager::OnUploadFailed);
}

void EveryplayManager::OnUploadFinished(int videoId) {
    if (videoId != _storedVideoID) return;
    Tallowmere::Helper::Log("EVERYPLAY -- OnUploadFinished");
    DetachProgress();
    _storedVideoID = -1;
    MarkShared();
}

void EveryplayManager::OnUploadFailed(int videoId) {
    if (videoId != _storedVideoID) return;
    Tallowmere::Helper::Log("EVERYPLAY -- OnUploadFailed");
    DetachProgress();
    _storedVideoID = -1;
    // The player may send it again.
    AttachUploadStarted();
}

void EveryplayManager::OnVideoSaved(int /*videoId*/) {
    Tallowmere::Helper::Log("EVERYPLAY -- OnVideoSaved");
    MarkShared();
}

void EveryplayManager::MarkShared() {
    if (_videoShared) return;
    _videoShared = true;
    OnVideoShared.Invoke();
}

void EveryplayManager::DetachUploads() {
    if (!_service) return;
    if (_startedAttached) _service->UploadStarted.Detach(this, &EveryplayManager::OnUploadStarted);
    if (_savedAttached) _service->VideoSaved.Detach(this, &EveryplayManager::OnVideoSaved);
    _startedAttached = _savedAttached = false;
    DetachProgress();
}

void EveryplayManager::Reset() {
    DetachUploads();
    _videoShared = false;
    _storedVideoID = -1;
}

bool ReplayRecordingWanted(bool headless) {
    // A headless run records only when asked, so the harness's other runs stay as they were.
    const std::string setting = Engine::Settings::GetOr("replay_recording", "");
    return headless ? setting == "on" : setting != "off";
}

std::unique_ptr<ReplayService> MakeReplayService(Engine::Runtime& runtime) {
    const bool headless = runtime.Config().headless;
    return std::make_unique<ReplayRecorder>(
        runtime, Engine::Paths::PersistentDataPath() / "Replays",
        ReplayRecordingWanted(headless) && Engine::VideoWriter::CanEncodeH264(), headless);
}

}  // namespace Gorsefield
