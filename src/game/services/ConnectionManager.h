#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DateTime.h"
#include "game/data/ProfileServices.h"

namespace Gorsefield {

// How one probe ended, for the harness report.
struct ProbeOutcome {
    bool connected = false;
    int attempts = 0;
    long status = 0;                                              // of the last attempt
    Engine::Net::HttpError error = Engine::Net::HttpError::None;  // of the last attempt
    double startedAt = 0.0;                                       // game seconds
};

// Tells whether the device is online by asking a connectivity-check endpoint for its 204, and
// keeps the last answer. Probes may overlap; each ends with its own events.
class ConnectionManager : public Engine::Component, public ConnectivityProbe {
public:
    static ConnectionManager* Instance();

    void CheckConnection() override;
    bool IsConnected() const override { return _isConnected; }
    Engine::Event<bool>& IsConnectedEvent() override { return OnIsConnected; }
    int ProbesRunning() const { return _running; }
    // The "Date" of the last successful probe's reply, moved on by the game time since: the
    // best clock left when the backend cannot be read.
    std::optional<Engine::DateTime> ProbeDateNow() const;

    Engine::Event<> OnLostConnection;
    Engine::Event<> OnGainConnection;
    Engine::Event<bool> OnIsConnected;
    // After the events of a probe, with what it saw.
    Engine::Event<const ProbeOutcome&> OnProbeFinished;

protected:
    void OnDestroy() override;

private:
    Engine::Routine StartCheckConnection();
    void KeepProbeDate(const std::optional<std::string>& header);

    bool _isConnected = false;
    int _running = 0;
    std::optional<Engine::DateTime> _probeDate;
    double _probeDateAt = 0.0;
};

}  // namespace Gorsefield
