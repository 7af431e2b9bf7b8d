/*
 * Finds the current time from the backend, else from the date of the last good probe, else from
 * the device clock. GetServerTime makes one request, and a network error, a bad status or an
 * unreadable body all lead to Fallback. A fetch that runs to its end therefore invokes
 * OnServerTime with a value, and _lastSource is set by then to tell listeners where it came from.
 */
#include "game/services/DatabaseManager.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "game/services/ConnectionManager.h"
#include "game/services/ServerTime.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

const char* ToString(ServerTimeSource source) {
    switch (source) {
        case ServerTimeSource::Backend:
            return "backend";
        case ServerTimeSource::ProbeDate:
            return "probe-date";
        case ServerTimeSource::Device:
            return "device";
    }
    // Reached only by a value outside the enum.
    return "device";
}

DatabaseManager* DatabaseManager::Instance() {
    return Engine::Instance<DatabaseManager>();
}

// Records the source as well as returning the time. The probe date is missing when there is no
// ConnectionManager or no successful probe has brought a readable date yet.
Engine::DateTime DatabaseManager::Fallback() {
    if (const ConnectionManager* connection = ConnectionManager::Instance())
        if (const auto date = connection->ProbeDateNow()) {
            _lastSource = ServerTimeSource::ProbeDate;
            return ServerTime::ToDeviceLocal(date->ToUnixMilliseconds());
        }
    _lastSource = ServerTimeSource::Device;
    return Engine::WallClock::Now();
}

Engine::Routine DatabaseManager::GetServerTime() {
    ++_running;
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(ServiceEndpoints::ServerTimeUrl());
    request.headers.emplace_back("Content-Type", "application/json");
    Engine::Net::HttpHandle fetch =
        Engine::Net::HttpClient::Of(GetGameObject().GetRuntime()).Send(std::move(request));
    co_await fetch.Wait();
    const Engine::Net::HttpResponse& reply = fetch.Response();
    std::optional<Engine::DateTime> answer;
    if (reply.Succeeded()) {
        // A successful status is not enough: the body must also parse, or the answer stays empty.
        answer = ServerTime::Parse(reply.body);
        if (answer) {
            _lastSource = ServerTimeSource::Backend;
        } else {
            Engine::Log::Warning("DATABASE MANAGER - the server time is not an ISO 8601 date-time");
        }
    } else {
        // Without a transport error the status explains the failure, as in "status 503"; otherwise
        // the error's name is logged.
        Engine::Log::Warning(std::string("ERROR FETCHING SERVER TIME (") +
                             (reply.error == Engine::Net::HttpError::None
                                  ? "status " + std::to_string(reply.status)
                                  : std::string(Engine::Net::ToString(reply.error))) +
                             ")");
    }
    // Both failure paths above meet here, so the answer is set before it is dereferenced below.
    if (!answer) answer = Fallback();
    // Counted down before the event, so a handler that asks FetchesRunning doesn't count this
    // fetch.
    --_running;
    OnServerTime.Invoke(*answer);
}

}  // namespace Gorsefield
