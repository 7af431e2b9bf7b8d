#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

// Writes the account's story into the harness report ("accounts"): every sign-in's answer
// with the identities linked then, and every cloud transfer. Never a token or a key: the
// account is named by its user id only.
class AccountRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleSuccess();
    void HandleError(std::string term);
    void HandleTransfer(const CloudTransfer& transfer);
    void Record(const char* event, const std::string& term);

    Engine::WeakRef<AuthenticationManager> _auth;
    Engine::WeakRef<StorageManager> _storage;
};

}  // namespace Gorsefield
