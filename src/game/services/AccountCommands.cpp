/*
 * Registers two script commands that drive the account code without a browser. Each handler is
 * called again for as long as it returns Wait, so progress between calls has to live outside the
 * handler. wait-cloud polls the managers until they are idle. sign-in swaps in a provider with a
 * fixed answer, starts the login, waits for its success or error event and, after a login that
 * left no player, reloads the profile and hands it to the storage manager.
 */
#include "game/services/AccountCommands.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/BoundedFile.h"
#include "game/data/PlayerLoader.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

using Engine::Harness::CommandContext;
using Engine::Harness::StepResult;

namespace {

// The provider's part played by the script: the credential its page would have given.
struct ScriptedCredential : ProviderSignIn {
    // Filled in before the object is handed to the manager; SignIn copies it out as it stands.
    ProviderResult answer;
    bool Available() const override { return true; }
    Engine::Routine SignIn(Engine::Component&, ProviderResult* result) override {
        *result = answer;
        // Makes the function a coroutine. Nothing is awaited, so the answer is in place as soon as
        // the routine has run once.
        co_return;
    }
};

// The match is exact and case-sensitive: "Google" gives nullopt, which the argument check turns
// into an error.
std::optional<LoginType> TypeOf(const std::string& name) {
    if (name == "google") return LoginType::Google;
    if (name == "facebook") return LoginType::Facebook;
    if (name == "twitter") return LoginType::Twitter;
    return std::nullopt;
}

// What sign-in must remember from one call to the next. The listeners write the first fields; the
// ids are kept so that the same listeners can be removed later.
struct SignInState {
    bool succeeded = false;
    std::string error;
    bool loading = false;
    bool loaded = false;
    Engine::ListenerId onSuccess = 0, onError = 0, onLoaded = 0;
};

}  // namespace

void AddAccountCommands(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand("wait-cloud", Engine::Harness::ExpectCount(0, 0), [](CommandContext& c) {
        // Gives up one call before looking, so work requested by the preceding command has a
        // chance to show up as pending.
        if (c.first) return StepResult::Wait;
        const auto* auth = c.runtime.Instance<AuthenticationManager>();
        const auto* storage = c.runtime.Instance<StorageManager>();
        // The profile's load counts too: its cloud merge follows the menu, after the probe.
        const bool busy = (auth && auth->IsAuthenticating()) ||
                          (storage && storage->TransfersPending() > 0) ||
                          PlayerLoader::LoadPending();
        // A manager that is not in the scene counts as idle, so the command also ends in scenes
        // without accounts.
        return busy ? StepResult::Wait : StepResult::Done;
    });

    // Created once at registration and shared by all runs of sign-in, which is why a run resets it
    // before it listens.
    auto state = std::make_shared<SignInState>();
    runner.AddCommand(
        "sign-in",
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
            // The handler indexes args[0] to args[2] and dereferences TypeOf without checking
            // again, so these tests must stay at least this strict.
            if (args.size() != 3) return "sign-in takes a provider, link or login, and a file";
            if (!TypeOf(args[0])) return "sign-in: the provider is google, facebook or twitter";
            if (args[1] != "link" && args[1] != "login") return "sign-in: link or login";
            return std::nullopt;
        },
        [state](CommandContext& c) {
            auto* auth = c.runtime.Instance<AuthenticationManager>();
            const bool linking = c.command.args[1] == "link";
            if (c.first) {
                if (!auth) {
                    c.error = "no AuthenticationManager in the scene";
                    return StepResult::Fail;
                }
                std::string text;
                // Read, parse and format errors fail the command before any provider is replaced
                // or listener added, so there is nothing to undo.
                if (const auto read = Engine::BoundedFile::Read(c.command.args[2], text); !read) {
                    c.error = read.error;
                    return StepResult::Fail;
                }
                // With exceptions turned off, malformed text gives a discarded value. That is not
                // an object, so it ends in the same error as a missing postBody.
                const auto doc = nlohmann::json::parse(text, nullptr, false);
                if (!doc.is_object() || !doc.contains("postBody") || !doc["postBody"].is_string()) {
                    c.error = c.command.args[2] + ": not a credential ({\"postBody\": ...})";
                    return StepResult::Fail;
                }
                auto provider = std::make_unique<ScriptedCredential>();
                // A missing email becomes an empty string; postBody was checked above and must be
                // present.
                provider->answer = {ProviderOutcome::Signed, doc["postBody"].get<std::string>(),
                                    doc.value("email", "")};
                const LoginType type = *TypeOf(c.command.args[0]);
                auth->SetProvider(type, std::move(provider));
                *state = SignInState{};
                // Both listeners go in before LoginAccount, so an answer given during that call is
                // not missed.
                state->onSuccess =
                    auth->OnAuthenticationSuccess.Listen([state] { state->succeeded = true; });
                state->onError = auth->OnAuthenticationError.Listen(
                    [state](std::string e) { state->error = e; });
                auth->LoginAccount(type, linking, "");
            }
            // No event yet. Later calls skip the setup above and come straight back to this test.
            if (!state->succeeded && state->error.empty()) return StepResult::Wait;
            // The listeners go before either outcome is handled, so the failure return below does
            // not leave them attached.
            if (auth) {
                auth->OnAuthenticationSuccess.Unlisten(state->onSuccess);
                auth->OnAuthenticationError.Unlisten(state->onError);
            }
            if (!state->error.empty()) {
                c.error = state->error;
                return StepResult::Fail;
            }
            // A sign-in dropped the profile: load the account's, then upload it.
            if (!linking && !PlayerLoader::Player()) {
                // Guards the listener and Load, which must happen once although this block is
                // reached again on later calls while there is no player.
                if (!state->loading) {
                    state->loading = true;
                    state->onLoaded = PlayerLoader::Instance().OnLocalPlayerLoaded.Listen(
                        [state] { state->loaded = true; });
                    PlayerLoader::Load();
                }
                if (!state->loaded) return StepResult::Wait;
            }
            // Still set only when this run started a reload; linking, or a login that kept its
            // player, goes straight to Done.
            if (state->loading) {
                PlayerLoader::Instance().OnLocalPlayerLoaded.Unlisten(state->onLoaded);
                state->loading = false;
                // The club data is brought up to date before the player is passed on for upload.
                PlayerLoader::UpdateClubData();
                if (auto* storage = c.runtime.Instance<StorageManager>())
                    if (const PlayerData* player = PlayerLoader::Player())
                        storage->UpdatePlayer(*player);
            }
            return StepResult::Done;
        });
}

}  // namespace Gorsefield
