#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace Engine {
class Component;
}

namespace Gorsefield {

enum class ProviderOutcome { Signed, Cancelled, Failed };

// What a provider's sign-in hands the authentication service: its credential as the
// service's "postBody" ("id_token=...&providerId=google.com") and the e-mail it gave, if any.
struct ProviderResult {
    ProviderOutcome outcome = ProviderOutcome::Failed;
    std::string postBody;
    std::string email;
};

// One identity provider's sign-in (Google, Facebook, Twitter), on desktop through the system
// browser. Its app registration comes from the deployment settings; without one it is not
// available and its button says so.
class ProviderSignIn {
public:
    virtual ~ProviderSignIn() = default;
    virtual bool Available() const = 0;
    // Runs as a child routine of `owner` and leaves the answer in `*result`, which outlives it.
    virtual Engine::Routine SignIn(Engine::Component& owner, ProviderResult* result) = 0;

    // A provider whose page shows the player a code to type back (Twitter's PIN) calls
    // `onCodeNeeded` and waits for SubmitCode.
    virtual void SubmitCode(std::string code) { (void)code; }
    // The player gave up waiting: the sign-in ends as cancelled.
    virtual void Cancel() {}
    std::function<void()> onCodeNeeded;
};

}  // namespace Gorsefield
