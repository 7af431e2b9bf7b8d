/*
 * Probes the network and remembers whether it answered. Each CheckConnection starts its own
 * routine, which asks until a reply succeeds or the attempts run out, then updates the shared
 * answer and invokes the events. The answer starts as offline, so a first success invokes
 * OnGainConnection but a first failure does not invoke OnLostConnection. A successful reply's date
 * also feeds the clock behind ProbeDateNow.
 */
#include "game/services/ConnectionManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpDate.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

ConnectionManager* ConnectionManager::Instance() {
    return Engine::Instance<ConnectionManager>();
}

void ConnectionManager::CheckConnection() {
    StartRoutine(StartCheckConnection());
}

void ConnectionManager::OnDestroy() {
    // The routines go with the component and their handles cancel the requests.
    _running = 0;
}

Engine::Routine ConnectionManager::StartCheckConnection() {
    ++_running;
    ProbeOutcome outcome;
    outcome.startedAt = Engine::Time::NowPrecise();
    Engine::Net::HttpClient& client = Engine::Net::HttpClient::Of(GetGameObject().GetRuntime());
    const std::string url = ServiceEndpoints::ProbeUrl();
    bool success = false;
    // Attempts follow each other without a pause, and each overwrites the status and error of the
    // one before.
    while (!success && outcome.attempts < TallowmereConstants::NETWORK_ATTEMPT_COUNT) {
        ++outcome.attempts;
        Engine::Net::HttpHandle request = client.Send(ServiceEndpoints::Get(url));
        co_await request.Wait();
        const Engine::Net::HttpResponse& reply = request.Response();
        outcome.status = reply.status;
        outcome.error = reply.error;
        success = reply.Succeeded();
        if (success) KeepProbeDate(reply.Header("Date"));
    }
    // Counted down before the events, so their handlers no longer see this probe as running.
    --_running;
    outcome.connected = success;
    if (!success) {
        // Invoked before _isConnected changes, so a handler still reads the old answer.
        // OnIsConnected follows the change and goes out after each probe, changed or not.
        if (_isConnected) OnLostConnection.Invoke();
        _isConnected = false;
        OnIsConnected.Invoke(false);
    } else {
        if (!_isConnected) OnGainConnection.Invoke();
        _isConnected = true;
        OnIsConnected.Invoke(true);
    }
    // The outcome is a local of this routine: handlers must copy what they want to keep.
    OnProbeFinished.Invoke(outcome);
}

// A missing or unreadable header keeps the previous date. The date and its game time are set
// together, because ProbeDateNow needs them as a pair.
void ConnectionManager::KeepProbeDate(const std::optional<std::string>& header) {
    if (!header) return;
    if (const auto date = Engine::Net::ParseHttpDate(*header)) {
        _probeDate = date;
        _probeDateAt = Engine::Time::NowPrecise();
    }
}

std::optional<Engine::DateTime> ConnectionManager::ProbeDateNow() const {
    if (!_probeDate) return std::nullopt;
    // A date of 12:00:00 kept at 40 s and asked for at 55 s gives 12:00:15.
    return _probeDate->AddSeconds(Engine::Time::NowPrecise() - _probeDateAt);
}

}  // namespace Gorsefield
