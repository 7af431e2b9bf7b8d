/*
 * Registers script commands that start network work, wait for it and report frame timings.
 * "check-connection" and "server-time" are done as soon as their routine is started, so a script
 * that needs the result must run "wait-network" next. A missing manager fails those two commands,
 * while the other two take a missing object as idle or as zeros.
 */
#include "game/services/ConnectionCommands.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "game/services/ConnectionManager.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield {

using Engine::Harness::CommandContext;
using Engine::Harness::StepResult;

void AddConnectionCommands(Engine::Harness::ScriptRunner& runner, Engine::Harness::Report& report) {
    runner.AddCommand("check-connection", Engine::Harness::ExpectCount(0, 0),
                      [](CommandContext& c) {
                          ConnectionManager* connection = c.runtime.Instance<ConnectionManager>();
                          if (!connection) {
                              c.error = "no ConnectionManager in the scene";
                              return StepResult::Fail;
                          }
                          connection->CheckConnection();
                          return StepResult::Done;
                      });
    runner.AddCommand("server-time", Engine::Harness::ExpectCount(0, 0), [](CommandContext& c) {
        DatabaseManager* database = c.runtime.Instance<DatabaseManager>();
        if (!database) {
            c.error = "no DatabaseManager in the scene";
            return StepResult::Fail;
        }
        // The routine belongs to the manager, not to the command, and goes on after Done is
        // returned.
        database->StartRoutine(database->GetServerTime());
        return StepResult::Done;
    });
    runner.AddCommand("wait-network", Engine::Harness::ExpectCount(0, 0), [](CommandContext& c) {
        // One frame first, so a probe started by the previous command has begun.
        if (c.first) return StepResult::Wait;
        // Looked up again at each step instead of kept, so an object that goes away during the
        // wait no longer holds the script.
        const ConnectionManager* connection = c.runtime.Instance<ConnectionManager>();
        const DatabaseManager* database = c.runtime.Instance<DatabaseManager>();
        const Engine::Net::HttpClient* client = c.runtime.FindSubsystem<Engine::Net::HttpClient>();
        // The first two counts stay up until their routine has resumed and taken in the reply,
        // even if the request itself is over. The client's count adds requests sent from
        // elsewhere.
        const bool busy = (connection && connection->ProbesRunning() > 0) ||
                          (database && database->FetchesRunning() > 0) ||
                          (client && client->InFlight() > 0);
        return busy ? StepResult::Wait : StepResult::Done;
    });
    // The command keeps a reference to the report, which must therefore outlive the runner's use
    // of it.
    runner.AddCommand("network-frames", Engine::Harness::ExpectCount(0, 0),
                      [&report](CommandContext& c) {
                          const auto* client = c.runtime.FindSubsystem<Engine::Net::HttpClient>();
                          // Assigns the whole section, so running the command again replaces the
                          // earlier figures instead of adding to them.
                          report.Section("networkFrames") = {
                              {"longestFrameMs", client ? client->LongestFrameMs() : 0.0},
                              {"longestPollMs", client ? client->LongestPollMs() : 0.0},
                              {"slowFrames", client ? client->SlowFrames() : 0},
                              {"frames", client ? client->MeasuredFrames() : 0}};
                          return StepResult::Done;
                      });
}

}  // namespace Gorsefield
