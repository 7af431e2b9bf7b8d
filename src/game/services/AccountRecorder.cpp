/*
 * Copies account and cloud events into the "accounts" section of the harness report. Start lays
 * out two empty lists, LateUpdate finds the two managers and subscribes to them, and the handlers
 * append an entry per event. Without a report nothing is subscribed, so the handlers use the
 * report pointer unchecked.
 */
#include "game/services/AccountRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

using Engine::Harness::Report;

// Creating the arrays up front means a run without any account activity still reports two empty
// lists instead of missing keys.
void AccountRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("accounts");
    section["signIns"] = nlohmann::ordered_json::array();
    section["transfers"] = nlohmann::ordered_json::array();
}

// The managers may be gone before the recorder, hence the null tests; one still alive must not
// keep a handler into a destroyed object.
void AccountRecorder::OnDestroy() {
    if (AuthenticationManager* a = _auth.Get()) {
        a->OnAuthenticationSuccess.Detach(this, &AccountRecorder::HandleSuccess);
        a->OnAuthenticationError.Detach(this, &AccountRecorder::HandleError);
    }
    if (StorageManager* s = _storage.Get())
        s->OnTransferFinished.Detach(this, &AccountRecorder::HandleTransfer);
}

// The search is repeated each frame while a reference is empty, so a manager that appears after
// Start is still picked up. Setting the reference along with attaching keeps the handlers from
// being attached twice.
void AccountRecorder::LateUpdate() {
    if (!_report) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    if (!_auth)
        if (auto* a = runtime.FindObjectOfType<AuthenticationManager>(true)) {
            _auth = Engine::WeakRef<AuthenticationManager>(a);
            a->OnAuthenticationSuccess.Attach(this, &AccountRecorder::HandleSuccess);
            a->OnAuthenticationError.Attach(this, &AccountRecorder::HandleError);
        }
    if (!_storage)
        if (auto* s = runtime.FindObjectOfType<StorageManager>(true)) {
            _storage = Engine::WeakRef<StorageManager>(s);
            s->OnTransferFinished.Attach(this, &AccountRecorder::HandleTransfer);
        }
}

void AccountRecorder::Record(const char* event, const std::string& term) {
    // The state is read at the moment of the event. If the manager is gone, a default User and an
    // empty id keep the entry's fields complete.
    const AuthenticationManager* a = _auth.Get();
    const User user = a ? a->AuthUser() : User();
    _report->Section("accounts")["signIns"].push_back(
        {{"time", Report::Seconds(Engine::Time::NowPrecise())},
         {"event", event},
         {"term", term},
         {"userId", a ? a->SignedInUserId() : ""},
         {"anonymous", user.IsAnonymous()},
         {"google", user.IsGoogle},
         {"facebook", user.IsFacebook},
         {"twitter", user.IsTwitter}});
}

void AccountRecorder::HandleSuccess() {
    Record("success", "");
}

void AccountRecorder::HandleError(std::string term) {
    Record("error", term);
}

// Uses the time stored in the transfer, whereas sign-in entries are stamped with the time of
// recording.
void AccountRecorder::HandleTransfer(const CloudTransfer& transfer) {
    _report->Section("accounts")["transfers"].push_back(
        {{"time", Report::Seconds(transfer.time)},
         {"kind", transfer.kind == CloudTransfer::Kind::Upload ? "upload" : "download"},
         {"ok", transfer.ok},
         {"skipped", transfer.skipped},
         {"status", transfer.status},
         {"error", Engine::Net::ToString(transfer.error)},
         {"coins", transfer.coins}});
}

}  // namespace Gorsefield
