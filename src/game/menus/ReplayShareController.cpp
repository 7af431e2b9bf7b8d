/*
 * Runs the share panel for one recorded video. A share request from the recorder reaches Open,
 * which looks the video up, keeps its id in _id and sets the widgets to match. Save and Upload
 * then act on that id, and -1 stops both. The upload object is handed in through SetUpload, and
 * its events drive the bar and the status line afterwards. The recorder is looked up again on each
 * use instead of being stored, so each user checks it for null.
 */
#include "game/menus/ReplayShareController.h"

#include "engine/core/GameObject.h"
#include "game/menus/ReplayTerms.h"
#include "game/services/ConnectionManager.h"
#include "game/services/EveryplayManager.h"
#include "game/services/ReplayRecorder.h"
#include "game/services/ReplayUpload.h"

namespace Gorsefield {

namespace {

void Shown(const Engine::WeakRef<Engine::Button>& b, bool shown) {
    if (Engine::Button* button = b.Get()) button->GetGameObject().SetActive(shown);
}

}  // namespace

// Null when there is no manager, and also when its service is missing or is of another type, since
// dynamic_cast then yields null.
ReplayRecorder* ReplayShareController::Recorder() const {
    EveryplayManager* replays = EveryplayManager::Instance();
    return replays ? dynamic_cast<ReplayRecorder*>(replays->Service()) : nullptr;
}

void ReplayShareController::Awake() {
    MenuController::Awake();
    if (Engine::Button* b = _parts.saveButton.Get())
        b->OnClick.Attach(this, &ReplayShareController::Save);
    if (Engine::Button* b = _parts.uploadButton.Get())
        b->OnClick.Attach(this, &ReplayShareController::Upload);
    if (Engine::Button* b = _parts.cancelButton.Get())
        b->OnClick.Attach(this, &ReplayShareController::CancelUpload);
    if (Engine::Button* b = _parts.closeButton.Get())
        b->OnClick.Attach(this, &ReplayShareController::Close);
}

void ReplayShareController::Start() {
    if (ReplayRecorder* recorder = Recorder()) {
        recorder->OnShareRequested.Attach(this, &ReplayShareController::Open);
        _attached = true;
    }
}

// The upload can outlive the panel, so SetUpload(nullptr) takes the three handlers off it before
// this object goes away.
void ReplayShareController::OnDestroy() {
    if (_attached)
        if (ReplayRecorder* recorder = Recorder())
            recorder->OnShareRequested.Detach(this, &ReplayShareController::Open);
    SetUpload(nullptr);
}

// The old upload is let go before the new one is hooked up, so passing the same upload twice does
// not leave its handlers attached twice.
void ReplayShareController::SetUpload(ReplayUpload* upload) {
    if (ReplayUpload* old = _upload.Get()) {
        old->OnProgress.Detach(this, &ReplayShareController::HandleProgress);
        old->OnCompleted.Detach(this, &ReplayShareController::HandleCompleted);
        old->OnFailed.Detach(this, &ReplayShareController::HandleFailed);
    }
    _upload = upload;
    if (upload) {
        upload->OnProgress.Attach(this, &ReplayShareController::HandleProgress);
        upload->OnCompleted.Attach(this, &ReplayShareController::HandleCompleted);
        upload->OnFailed.Attach(this, &ReplayShareController::HandleFailed);
    }
}

void ReplayShareController::Open(int id) {
    ReplayRecorder* recorder = Recorder();
    if (!recorder) return;
    // The drive's file may still be on its way.
    recorder->WaitForFinish();
    // An id the library does not know becomes -1. The panel still opens, but says that nothing was
    // recorded and offers neither Save nor Upload.
    _id = recorder->Library().Find(id) ? id : -1;
    _open = true;
    const ReplayUpload* upload = _upload.Get();
    // Close does not cancel an upload, so one started earlier may still be running; the panel then
    // picks up its progress and its cancel button.
    const bool uploading = upload && upload->Busy();
    SetStatus(_id < 0 ? ReplayTerms::NOTHING_RECORDED : uploading ? ReplayTerms::UPLOADING : "");
    Shown(_parts.saveButton, _id >= 0);
    ShowUploading(uploading);
    HandleProgress(upload ? upload->Progress() : 0.0f);
    // Over every screen, the menus included, which move themselves to the top.
    if (Engine::Transform* layer = GetTransform().Parent()) layer->SetAsLastSibling();
    Show();
}

// Reads _id, so Open sets that first. With _id 3, a connection and an available upload, false
// shows the upload button alone, while true swaps it for the cancel button and the bar.
void ReplayShareController::ShowUploading(bool uploading) {
    const ConnectionManager* connection = ConnectionManager::Instance();
    const ReplayUpload* upload = _upload.Get();
    const bool canUpload =
        _id >= 0 && upload && upload->Available() && connection && connection->IsConnected();
    Shown(_parts.uploadButton, canUpload && !uploading);
    Shown(_parts.cancelButton, uploading);
    if (Engine::GameObject* bar = _parts.progressBar.Get()) bar->SetActive(uploading);
}

void ReplayShareController::Close() {
    if (ButtonLock()) return;
    _open = false;
    Hide();
}

void ReplayShareController::Save() {
    ReplayRecorder* recorder = Recorder();
    if (ButtonLock() || !recorder || _id < 0) return;
    std::string error;
    // An empty result from SaveToVideos counts as failure.
    const bool saved = !recorder->SaveToVideos(_id, error).empty();
    SetStatus(saved ? ReplayTerms::SAVED : ReplayTerms::SAVE_FAILED);
}

void ReplayShareController::Upload() {
    ReplayRecorder* recorder = Recorder();
    ReplayUpload* upload = _upload.Get();
    if (ButtonLock() || !recorder || !upload || _id < 0) return;
    // A refused start leaves the buttons as they were, so the player can try again.
    if (!upload->Send(*recorder, _id)) {
        SetStatus(ReplayTerms::UPLOAD_UNAVAILABLE);
        return;
    }
    SetStatus(ReplayTerms::UPLOADING);
    HandleProgress(0.0f);
    ShowUploading(true);
}

void ReplayShareController::CancelUpload() {
    // Only passes the request on; no widget changes here.
    if (ReplayUpload* upload = _upload.Get()) upload->Cancel();
}

void ReplayShareController::HandleProgress(float progress) {
    if (Engine::Image* fill = _parts.progressFill.Get()) fill->SetFillAmount(progress);
}

void ReplayShareController::HandleCompleted() {
    HandleProgress(1.0f);
    SetStatus(ReplayTerms::UPLOADED);
    ShowUploading(false);
    // Has to follow ShowUploading(false), which would offer the upload button again for a video
    // that has just been sent. The next Open decides afresh.
    Shown(_parts.uploadButton, false);
}

void ReplayShareController::HandleFailed(const std::string& /*why*/) {
    SetStatus(ReplayTerms::UPLOAD_FAILED);
    // Brings the upload button back for another try if the connection and the upload still allow
    // it.
    ShowUploading(false);
}

void ReplayShareController::SetStatus(const char* term) {
    if (Engine::LocalizedTerm* status = _parts.status.Get()) status->SetTerm(term);
}

}  // namespace Gorsefield
