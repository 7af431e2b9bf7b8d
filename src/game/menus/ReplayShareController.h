#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/MenuController.h"

namespace Gorsefield {

class ReplayRecorder;
class ReplayUpload;

struct ReplayShareParts {
    Engine::WeakRef<Engine::Button> saveButton, uploadButton, cancelButton, closeButton;
    Engine::WeakRef<Engine::GameObject> progressBar;
    Engine::WeakRef<Engine::Image> progressFill;
    Engine::WeakRef<Engine::LocalizedTerm> status;
};

// The share panel the results screen's share button opens: save the drive's video into the
// player's videos, or upload it with a bar that follows the upload; an upload in progress
// can be cancelled. Upload is offered only when signed in and online.
class ReplayShareController : public MenuController {
public:
    void SetParts(const ReplayShareParts& parts) { _parts = parts; }
    void SetUpload(ReplayUpload* upload);

    void Open(int id);
    void Close();
    void Save();
    void Upload();
    void CancelUpload();
    int VideoId() const { return _id; }
    bool IsOpen() const { return _open; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleProgress(float progress);
    void HandleCompleted();
    void HandleFailed(const std::string& why);
    void SetStatus(const char* term);
    void ShowUploading(bool uploading);
    ReplayRecorder* Recorder() const;

    ReplayShareParts _parts;
    Engine::WeakRef<ReplayUpload> _upload;
    int _id = -1;
    bool _open = false;
    bool _attached = false;
};

}  // namespace Gorsefield
