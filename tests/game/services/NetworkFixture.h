#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WallClock.h"
#include "game/services/ConnectionManager.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield::Testing {

// A runtime with the two network managers, the settings pointing where a test says, and the
// wall clock pinned so fallbacks are known.
struct NetworkFixture : ::testing::Test {
    static constexpr const char* kDeviceNow = "2026-06-01T10:00:00+01:00";

    Engine::Runtime runtime;
    ConnectionManager* connection = nullptr;
    DatabaseManager* database = nullptr;

    NetworkFixture() {
        Engine::Settings::Clear();
        Engine::Settings::Set("network_timeout_ms", "1500");
        Engine::WallClock::Pin(*Engine::DateTime::Parse(kDeviceNow));
        Engine::GameObject& managers = runtime.CreateObject("Managers");
        connection = &managers.AddComponent<ConnectionManager>();
        database = &managers.AddComponent<DatabaseManager>();
    }
    ~NetworkFixture() override {
        Engine::WallClock::Unpin();
        Engine::Settings::Clear();
    }

    // Steps frames (with a real pause, so the local server gets its turn) until nothing runs.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        runtime.Step();
        while ((connection->ProbesRunning() > 0 || database->FetchesRunning() > 0) &&
               std::chrono::steady_clock::now() < end) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

}  // namespace Gorsefield::Testing
