#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"

namespace Gorsefield {

// Where the last server time came from.
enum class ServerTimeSource : std::uint8_t { Backend, ProbeDate, Device };
const char* ToString(ServerTimeSource source);

// Fetches the date and time from the game's backend, so the daily rewards do not hang on the
// device clock. When the backend cannot be read, the connectivity probe's "Date" stands in,
// and only then the device clock.
class DatabaseManager : public Engine::Component {
public:
    static DatabaseManager* Instance();

    // A routine for the caller to run; it always ends by raising OnServerTime.
    Engine::Routine GetServerTime();
    ServerTimeSource LastSource() const { return _lastSource; }
    int FetchesRunning() const { return _running; }

    Engine::Event<Engine::DateTime> OnServerTime;

private:
    // The probe's date, else the device's local time.
    Engine::DateTime Fallback();

    ServerTimeSource _lastSource = ServerTimeSource::Device;
    int _running = 0;
};

}  // namespace Gorsefield
